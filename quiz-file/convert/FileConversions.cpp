#include "convert/FileConversions.h"

#include "check/QuestionFileCheck.h"
#include "convert/Aiken.h"
#include "convert/AikenReader.h"
#include "convert/Question.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileReplacement.h"
#include "text/InputFile.h"
#include "ErrorMessages.h"
#include "Messages.h"
#include "OutputRefusal.h"
#include "convert/QuestionFileText.h"
#include "convert/Recoding.h"
#include "Report.h"

#include <ostream>
#include <sstream>

namespace {

// Findings that no one reads: those of the second reading, the same as the first's.
class Discarded : public std::ostream {
  public:
    Discarded() : std::ostream(nullptr) {}
};

// Writes each question it takes to an Aiken file, a blank line between two.
class AikenQuestions : public QuestionFileCheck::QuestionSink {
  public:
    explicit AikenQuestions(FileReplacement &output) : output_(output) {}
    void take(const Question &question) override {
        if (written_++ > 0)
            output_.write("\n");
        writeAikenQuestion(question, [this](std::string_view piece) { output_.write(piece); });
    }
    std::size_t written() const { return written_; }

  private:
    FileReplacement &output_;
    std::size_t written_ = 0;
};

} // namespace

int importAiken(const std::string &aiken, QuizFlow::Subject subject, bool replacing,
                FileReplacement &output, const std::string &target, std::ostream &out,
                std::ostream &err) {
    InputFile input;
    std::string reason;
    if (!input.open(aiken, reason))
        return fileError(err, aiken, reason);
    std::size_t count = 0;
    {
        Report report(out, aiken);
        AikenReader reader(report, replacing, [&count](const Question &) { ++count; });
        if (!input.readAll([&reader](std::string_view piece) { reader.feed(piece); }, reason))
            return fileError(err, aiken, reason);
        reader.finish();
        if (report.hasErrors())
            return 1;
    }
    if (const std::error_code error = output.create())
        return fileError(err, target, outputErrorText(error));
    output.write(questionFileHead(count, subject));
    const auto write = [&output](std::string_view piece) { output.write(piece); };
    std::size_t written = 0;
    Discarded discarded;
    Report again(discarded, aiken);
    AikenReader reader(again, replacing, [&](const Question &question) {
        if (++written <= count)
            writeQuestionLines(question, write);
    });
    if (!input.readAll([&reader](std::string_view piece) { reader.feed(piece); }, reason))
        return fileError(err, aiken, reason);
    reader.finish();
    if (again.hasErrors() || written != count)
        return fileError(err, aiken,
                         Messages::tr("the file changed while it was read").toStdString());
    if (const std::error_code error = output.commit())
        return fileError(err, target, outputErrorText(error));
    printQuestionsWritten(err, target, count);
    return 0;
}

int recodeFile(const std::string &in, bool replacing, FileReplacement &output,
               const std::string &target, std::ostream &out, std::ostream &err) {
    InputFile input;
    std::string reason;
    if (!input.open(in, reason))
        return fileError(err, in, reason);
    if (const std::error_code error = output.create())
        return fileError(err, target, outputErrorText(error));
    Report report(out, in);
    Recoding recoding(report, replacing,
                      [&output](std::string_view piece) { output.write(piece); });
    if (!input.readAll([&recoding](std::string_view piece) { recoding.feed(piece); }, reason))
        return fileError(err, in, reason);
    recoding.finish();
    if (report.hasErrors())
        return 1;
    if (const std::error_code error = output.commit())
        return fileError(err, target, outputErrorText(error));
    printFileDone(err, target, Messages::tr("written in Windows-1251 with CR LF line ends"));
    return 0;
}

void printQuestionsWritten(std::ostream &err, const std::string &target, std::size_t count) {
    printFileDone(err, target,
                  count == 1
                      ? Messages::tr("written: 1 question")
                      : Messages::tr("written: %n questions", nullptr, static_cast<int>(count)));
}

int exportAiken(const std::string &source, QuizFlow::Subject subject, FileReplacement &output,
                const std::string &target, std::ostream &out, std::ostream &err) {
    if (const std::error_code error = output.create())
        return fileError(err, target, outputErrorText(error));
    Report report(out, source);
    AikenQuestions questions(output);
    QuestionFileCheck check(source, subject, report);
    check.exportTo(questions);
    const int code = check.run();
    if (code != 0)
        return fileError(err, source, EInOutError::messageFor(code));
    if (report.hasErrors())
        return 1;
    if (const std::error_code error = output.commit())
        return fileError(err, target, outputErrorText(error));
    printQuestionsWritten(err, target, questions.written());
    return 0;
}
