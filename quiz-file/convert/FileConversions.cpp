#include "convert/FileConversions.h"

#include "convert/AikenReader.h"
#include "convert/GiftReader.h"
#include "platform/core/FileReplacement.h"
#include "text/InputFile.h"
#include "Messages.h"
#include "convert/QuestionFileText.h"
#include "convert/Recoding.h"
#include "Report.h"

#include <memory>
#include <ostream>
#include <sstream>

namespace {

int fileError(std::ostream &err, const std::string &file, const std::string &reason) {
    err << "quiz-file: " << file << ": " << reason << '\n';
    return 2;
}

// Findings that no one reads: those of the second reading, the same as the first's.
class Discarded : public std::ostream {
  public:
    Discarded() : std::ostream(nullptr) {}
};

// The bank read twice through the readers that makeReader(report, take)
// makes: to count the questions it gives, then to write them, so that no more
// than one question is held at a time. With keepGoing, the questions are
// written even where others have errors.
template <class MakeReader>
int importWith(MakeReader makeReader, const std::string &bank, QuizFlow::Subject subject,
               bool keepGoing, FileReplacement &output, const std::string &target,
               std::ostream &out, std::ostream &err) {
    InputFile input;
    std::string reason;
    if (!input.open(bank, reason))
        return fileError(err, bank, reason);
    std::size_t count = 0;
    bool hadErrors = false;
    {
        Report report(out, bank);
        auto reader = makeReader(report, [&count](const Question &) { ++count; });
        if (!input.readAll([&reader](std::string_view piece) { reader->feed(piece); }, reason))
            return fileError(err, bank, reason);
        reader->finish();
        hadErrors = report.hasErrors();
        if (hadErrors && (!keepGoing || count == 0))
            return 1;
    }
    if (!output.create(reason))
        return fileError(err, target, reason);
    output.write(questionFileHead(count, subject));
    const auto write = [&output](std::string_view piece) { output.write(piece); };
    std::size_t written = 0;
    Discarded discarded;
    Report again(discarded, bank);
    auto reader = makeReader(again, [&](const Question &question) {
        if (++written <= count)
            writeQuestionLines(question, write);
    });
    if (!input.readAll([&reader](std::string_view piece) { reader->feed(piece); }, reason))
        return fileError(err, bank, reason);
    reader->finish();
    if (again.hasErrors() != hadErrors || written != count)
        return fileError(err, bank,
                         Messages::tr("the file changed while it was read").toStdString());
    if (!output.commit(reason))
        return fileError(err, target, reason);
    return hadErrors ? 1 : 0;
}

} // namespace

int importAiken(const std::string &aiken, QuizFlow::Subject subject, bool replacing,
                FileReplacement &output, const std::string &target, std::ostream &out,
                std::ostream &err) {
    return importWith(
        [replacing](Report &report, AikenReader::Take take) {
            return std::make_unique<AikenReader>(report, replacing, std::move(take));
        },
        aiken, subject, false, output, target, out, err);
}

int importGift(const std::string &gift, QuizFlow::Subject subject, bool replacing,
               bool keepGoing, FileReplacement &output, const std::string &target,
               std::ostream &out, std::ostream &err) {
    return importWith(
        [replacing](Report &report, GiftReader::Take take) {
            return std::make_unique<GiftReader>(report, replacing, std::move(take));
        },
        gift, subject, keepGoing, output, target, out, err);
}

int recodeFile(const std::string &in, bool replacing, FileReplacement &output,
               const std::string &target, std::ostream &out, std::ostream &err) {
    InputFile input;
    std::string reason;
    if (!input.open(in, reason))
        return fileError(err, in, reason);
    if (!output.create(reason))
        return fileError(err, target, reason);
    Report report(out, in);
    Recoding recoding(report, replacing,
                      [&output](std::string_view piece) { output.write(piece); });
    if (!input.readAll([&recoding](std::string_view piece) { recoding.feed(piece); }, reason))
        return fileError(err, in, reason);
    recoding.finish();
    if (report.hasErrors())
        return 1;
    if (!output.commit(reason))
        return fileError(err, target, reason);
    return 0;
}
