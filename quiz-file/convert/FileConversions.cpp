/*
 * Runs the conversions between question files and banks and returns the exit status: 0, 1 for
 * errors in the input, 2 for files that cannot be read or written. An import goes through
 * importWith, which reads the bank twice and pushes its pieces through a reader into a callback.
 * An export goes the other way: QuestionFileCheck hands the questions to a sink that writes them
 * in the bank's format. The output is made with create, filled with write and put in place by
 * commit, which comes after the tests for errors.
 */
#include "convert/FileConversions.h"

#include "ErrorMessages.h"
#include "Messages.h"
#include "OutputRefusal.h"
#include "Report.h"
#include "check/QuestionFileCheck.h"
#include "convert/Aiken.h"
#include "convert/AikenReader.h"
#include "convert/BankWriting.h"
#include "convert/GiftReader.h"
#include "convert/GiftWriter.h"
#include "convert/MoodleXmlReader.h"
#include "convert/MoodleXmlWriter.h"
#include "convert/Question.h"
#include "convert/QuestionFileText.h"
#include "convert/Recoding.h"
#include "core/PictureDescription.h"
#include "core/QuizIni.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileReplacement.h"
#include "platform/core/PathNames.h"
#include "text/InputFile.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Findings that no one reads: those of the second reading, the same as the first's.
class Discarded : public std::ostream {
  public:
    // With no buffer the stream is in a failed state, so what is written to it goes nowhere.
    Discarded() : std::ostream(nullptr) {}
};

// Writes each question it takes to an Aiken file, a blank line between two.
class AikenQuestions : public QuestionFileCheck::QuestionSink {
  public:
    explicit AikenQuestions(FileReplacement &output) : output_(output) {}
    void take(const Question &question) override {
        // The blank line goes before each question but the first, so none is left over at the end.
        if (written_++ > 0)
            output_.write("\n");
        writeAikenQuestion(question, [this](std::string_view piece) { output_.write(piece); });
    }
    std::size_t written() const { return written_; }

  private:
    FileReplacement &output_;
    std::size_t written_ = 0;
};

// Writes each question it takes to a GIFT file.
class GiftQuestions : public QuestionFileCheck::QuestionSink {
  public:
    explicit GiftQuestions(FileReplacement &output) : output_(output) {}
    void take(const Question &question) override {
        writeGiftQuestion(question, ++written_,
                          [this](std::string_view piece) { output_.write(piece); });
    }
    std::size_t written() const { return written_; }

  private:
    FileReplacement &output_;
    std::size_t written_ = 0;
};

// Writes each question it takes, and its picture, to a Moodle XML file.
class MoodleXmlQuestions : public QuestionFileCheck::QuestionSink {
  public:
    // quiz.ini beside source is read once, here, for the shuffle setting. The writer's callback
    // holds output by reference, so output must outlive this object.
    MoodleXmlQuestions(FileReplacement &output, const std::string &source)
        : source_(source), writer_([&output](std::string_view piece) { output.write(piece); },
                                   QuizIni::read(folderOf(source) + "/" + QuizIni::kFileName)
                                       .settings()
                                       .shuffleOptions) {}
    void take(const Question &question) override {
        QByteArray picture;
        std::string name;
        // Raised first, because the number also picks the picture: the first question asks for
        // picture 1.
        ++written_;
        // Without a picture the bytes are emptied, whatever the call left in them, which also
        // keeps a description from being looked up.
        if (!questionPicture(source_, written_, picture, name))
            picture.clear();
        const QString description =
            picture.isEmpty()
                ? QString()
                : PictureDescription::read(QString::fromStdString(folderOf(source_) + "/" + name));
        writer_.add(question, written_, picture, name, description.toStdString());
    }
    void finish() { writer_.finish(); }
    std::size_t written() const { return written_; }

  private:
    std::string source_;
    MoodleXmlWriter writer_;
    std::size_t written_ = 0;
};

// The questions' pictures beside the question file target, as the quiz names
// them: "1-3.png" for the third question of "1.dat". Each is written as a
// temporary file and put in place once the question file is.
class PictureFiles {
  public:
    PictureFiles(const std::string &target, const std::string &input, bool force)
        : target_(target), input_(input), force_(force) {}

    // The suffix must bring its own dot, as none is put before it here. After a first failure
    // later pictures are passed over, so check reports the one that failed first.
    void take(std::size_t number, const QByteArray &bytes, const char *suffix,
              const std::string &description) {
        if (!failedFile_.empty())
            return;
        // A dot starts the extension only when it stands after the last slash: "dir/1.dat" gives
        // the stem "dir/1", while "my.dir/quiz" has no extension and stays whole.
        const std::size_t slash = target_.rfind('/');
        const std::size_t dot = target_.rfind('.');
        const std::string stem =
            dot == std::string::npos || (slash != std::string::npos && dot < slash)
                ? target_
                : target_.substr(0, dot);
        const std::string name = stem + "-" + std::to_string(number);
        add(name + suffix,
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        // The picture's description, which a screen reader says for it.
        if (!description.empty())
            add(name + ".txt", description + "\n");
    }
    void add(const std::string &path, std::string_view bytes) {
        if (!failedFile_.empty())
            return;
        auto file = std::make_unique<FileReplacement>(path, force_);
        // The refusal is asked before create is called. A failure is kept and not printed, as the
        // reader's callback returns nothing; importWith asks check for it later.
        if (const auto refusal = outputRefusal(*file, input_)) {
            failedFile_ = path, reason_ = *refusal;
            return;
        }
        if (const std::error_code error = file->create()) {
            failedFile_ = path, reason_ = outputErrorText(error);
            return;
        }
        file->write(bytes);
        files_.push_back({path, std::move(file)});
    }
    // 0, or 2 after the message when a picture cannot be written.
    int check(std::ostream &err) const {
        return failedFile_.empty() ? 0 : fileError(err, failedFile_, reason_);
    }
    // Runs after the question file is in place. The first failure ends the loop, and pictures
    // committed before it stay.
    int commit(std::ostream &err) {
        for (auto &[path, file] : files_)
            if (const std::error_code error = file->commit())
                return fileError(err, path, outputErrorText(error));
        return 0;
    }

  private:
    std::string target_;
    std::string input_;
    bool force_;
    std::vector<std::pair<std::string, std::unique_ptr<FileReplacement>>> files_;
    std::string failedFile_;
    std::string reason_;
};

// The bank read twice through the readers that makeReader(report, take,
// pictures) makes: to count the questions it gives, then to write them (and
// their pictures, where pictures is given), so that no more than one question
// is held at a time. With keepGoing, the questions are written even where
// others have errors.
template <class MakeReader>
int importWith(MakeReader makeReader, const std::string &bank, QuizFlow::Subject subject,
               bool keepGoing, FileReplacement &output, const std::string &target,
               std::ostream &out, std::ostream &err, PictureFiles *pictures = nullptr) {
    InputFile input;
    std::string reason;
    if (!input.open(bank, reason))
        return fileError(err, bank, reason);
    std::size_t count = 0;
    bool hadErrors = false;
    {
        Report report(out, bank);
        // The first reading counts: the head of the question file takes the number of questions,
        // so it must be known before a question is written. The null keeps pictures from being
        // written here.
        auto reader = makeReader(
            report, [&count](const Question &) { ++count; }, nullptr);
        if (!input.readAll([&reader](std::string_view piece) { reader->feed(piece); }, reason))
            return fileError(err, bank, reason);
        reader->finish();
        hadErrors = report.hasErrors();
        // Returns before create, so a bank with errors does not touch the output. With keepGoing,
        // at least one good question is needed to go on.
        if (hadErrors && (!keepGoing || count == 0))
            return 1;
    }
    if (const std::error_code error = output.create())
        return fileError(err, target, outputErrorText(error));
    output.write(questionFileHead(count, subject));
    const auto write = [&output](std::string_view piece) { output.write(piece); };
    std::size_t written = 0;
    Discarded discarded;
    Report again(discarded, bank);
    // A new reader, as the first one keeps its state from the first reading. Its findings are
    // discarded, but again still knows whether there were errors.
    auto reader = makeReader(
        again,
        [&](const Question &question) {
            // A file that has grown gives more questions than the head names; those past count are
            // counted but not written, and the test below then fails.
            if (++written <= count)
                writeQuestionLines(question, write);
        },
        pictures);
    if (!input.readAll([&reader](std::string_view piece) { reader->feed(piece); }, reason))
        return fileError(err, bank, reason);
    reader->finish();
    // Compares both readings: a bank that gave 5 questions and now gives 4 or 6, or whose errors
    // came or went, must not leave a question file with a wrong head.
    if (again.hasErrors() != hadErrors || written != count)
        return fileError(err, bank,
                         Messages::tr("the file changed while it was read").toStdString());
    // Tested before the commit, so that a picture that cannot be written also keeps the question
    // file from being put in place.
    if (pictures != nullptr && pictures->check(err) != 0)
        return 2;
    if (const std::error_code error = output.commit())
        return fileError(err, target, outputErrorText(error));
    if (pictures != nullptr && pictures->commit(err) != 0)
        return 2;
    printQuestionsWritten(err, target, count);
    // With keepGoing the file is written and the status is still 1, so the caller can tell that
    // some questions had errors.
    return hadErrors ? 1 : 0;
}

} // namespace

int importAiken(const std::string &aiken, QuizFlow::Subject subject, bool replacing,
                FileReplacement &output, const std::string &target, std::ostream &out,
                std::ostream &err) {
    // keepGoing is false: one error in an Aiken file ends the import before the output is created.
    // The factory is called twice, so it must not use up what it captured.
    return importWith(
        [replacing](Report &report, AikenReader::Take take, PictureFiles *) {
            return std::make_unique<AikenReader>(report, replacing, std::move(take));
        },
        aiken, subject, false, output, target, out, err);
}

int importGift(const std::string &gift, QuizFlow::Subject subject, bool replacing, bool keepGoing,
               FileReplacement &output, const std::string &target, std::ostream &out,
               std::ostream &err) {
    return importWith(
        [replacing](Report &report, GiftReader::Take take, PictureFiles *) {
            return std::make_unique<GiftReader>(report, replacing, std::move(take));
        },
        gift, subject, keepGoing, output, target, out, err);
}

int importMoodleXml(const std::string &xml, QuizFlow::Subject subject, bool replacing,
                    bool keepGoing, bool force, FileReplacement &output, const std::string &target,
                    std::ostream &out, std::ostream &err) {
    PictureFiles pictures(target, xml, force);
    return importWith(
        [replacing](Report &report, MoodleXmlReader::Take take, PictureFiles *files) {
            MoodleXmlReader::Picture picture;
            // In the first reading files is null and the callback stays empty. In the second it
            // hands the bytes to pictures, which lives in this function and so outlives both
            // readers.
            if (files != nullptr)
                picture = [files](std::size_t number, const QByteArray &bytes, const char *suffix,
                                  const std::string &description) {
                    files->take(number, bytes, suffix, description);
                };
            return std::make_unique<MoodleXmlReader>(report, replacing, std::move(take),
                                                     std::move(picture));
        },
        xml, subject, keepGoing, output, target, out, err, &pictures);
}

int recodeFile(const std::string &in, bool replacing, FileReplacement &output,
               const std::string &target, std::ostream &out, std::ostream &err) {
    InputFile input;
    std::string reason;
    if (!input.open(in, reason))
        return fileError(err, in, reason);
    // The text is read once and written as it comes, so the output is created before errors are
    // known; the commit below is what they prevent.
    if (const std::error_code error = output.create())
        return fileError(err, target, outputErrorText(error));
    Report report(out, in);
    Recoding recoding(report, replacing,
                      [&output](std::string_view piece) { output.write(piece); });
    if (!input.readAll([&recoding](std::string_view piece) { recoding.feed(piece); }, reason))
        return fileError(err, in, reason);
    // Comes before the test, so that an error found only at the end still stops the commit.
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

int exportBank(const std::string &source, QuizFlow::Subject subject, BankFormat format,
               FileReplacement &output, const std::string &target, std::ostream &out,
               std::ostream &err) {
    if (const std::error_code error = output.create())
        return fileError(err, target, outputErrorText(error));
    Report report(out, source);
    AikenQuestions aiken(output);
    GiftQuestions gift(output);
    // The two other sinks just hold a reference; this one reads quiz.ini when made, so it is made
    // for its own format alone.
    std::optional<MoodleXmlQuestions> xml;
    if (format == BankFormat::MoodleXml)
        xml.emplace(output, source);
    QuestionFileCheck::QuestionSink &questions =
        format == BankFormat::Gift ? static_cast<QuestionFileCheck::QuestionSink &>(gift)
        : xml                      ? static_cast<QuestionFileCheck::QuestionSink &>(*xml)
                                   : aiken;
    QuestionFileCheck check(source, subject, report);
    check.exportTo(questions, format);
    const int code = check.run();
    if (code != 0)
        return fileError(err, source, EInOutError::messageFor(code));
    // What the format cannot carry ends here, before the commit, though some questions may already
    // have gone to the output.
    if (report.hasErrors())
        return 1;
    if (xml)
        xml->finish();
    if (const std::error_code error = output.commit())
        return fileError(err, target, outputErrorText(error));
    printQuestionsWritten(err, target,
                          format == BankFormat::Gift ? gift.written()
                          : xml                      ? xml->written()
                                                     : aiken.written());
    return 0;
}

int exportAiken(const std::string &source, QuizFlow::Subject subject, FileReplacement &output,
                const std::string &target, std::ostream &out, std::ostream &err) {
    return exportBank(source, subject, BankFormat::Aiken, output, target, out, err);
}
