#include "convert/MoodleXmlReader.h"

#include "Messages.h"
#include "Report.h"
#include "convert/BankQuestion.h"
#include "convert/MoodleText.h"
#include "text/LineRules.h"

#include <QStringEncoder>
#include <QXmlStreamAttributes>

namespace {

constexpr std::string_view kPluginFile = "@@PLUGINFILE@@/";

// PHP's trim(), which Moodle's importer gives every text.
QStringView trimmedText(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0) ||
               c == QChar(0x0B);
    };
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// The text trimmed of PHP's blanks and let go, so that a long one is not held twice.
std::string takenText(std::string &text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0' || c == '\x0B';
    };
    std::size_t last = text.size();
    while (last > 0 && blank(text[last - 1]))
        --last;
    text.erase(last);
    std::size_t first = 0;
    while (first < text.size() && blank(text[first]))
        ++first;
    text.erase(0, first);
    return std::move(text);
}

// The text appended to to in UTF-8 a piece at a time, so that a long one is
// not held once more whole on its way. The encoder carries a character cut
// between two pieces (a surrogate pair) over to the next.
void appendUtf8(QStringView text, std::string &to) {
    constexpr qsizetype kPiece = MoodleXmlReader::kPiece;
    QStringEncoder utf8(QStringEncoder::Utf8);
    to.reserve(to.size() + static_cast<std::size_t>(text.size()));
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        const QByteArray piece = utf8.encode(text.mid(at, kPiece));
        to.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    }
}

MoodleTextFormat formatNamed(const QString &name, MoodleTextFormat byDefault) {
    MoodleTextFormat format = MoodleTextFormat::Moodle;
    if (name.isEmpty())
        return byDefault;
    // Moodle reads a format it does not know as its own.
    xmlTextFormat(trimmedText(name).toString().toStdString(), format);
    return format;
}

} // namespace

MoodleXmlReader::MoodleXmlReader(Report &report, bool replacing, Take take, Picture picture)
    : report_(report), take_(std::move(take)), picture_(std::move(picture)),
      conversion_(report, replacing) {}

MoodleXmlReader::Place MoodleXmlReader::here() const { return start_; }

void MoodleXmlReader::warn(const Place &place, const std::string &text) {
    report_.add(Report::Severity::Warning, place.line, place.column, text);
}

void MoodleXmlReader::error(const Place &place, const std::string &text) {
    report_.add(Report::Severity::Error, place.line, place.column, text);
    failed_ = true;
}

void MoodleXmlReader::feed(std::string_view bytes) {
    if (stopped_ || bytes.empty())
        return;
    if (!started_) {
        started_ = true;
        if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
            report_.error(1, Messages::tr("the file is UTF-16 text, as its byte order mark says: "
                                          "Moodle's question banks are UTF-8, save it as UTF-8")
                                 .toStdString());
            stopped_ = true;
            return;
        }
    }
    size_ += bytes.size();
    if (size_ > kMaximumSize) {
        report_.error(0, Messages::tr("the file is larger than %1 MiB, more than a question "
                                      "bank holds: not read")
                             .arg(kMaximumSize / 1024 / 1024)
                             .toStdString());
        stopped_ = true;
        return;
    }
    sawLf_ = sawLf_ || bytes.find('\n') != std::string_view::npos;
    sawCr_ = sawCr_ || bytes.find('\r') != std::string_view::npos;
    for (const std::uint64_t line : entityBlanks_.feed(bytes))
        blankLines_.push_back(line);
    if (!notUtf8_) {
        // A character cut between two pieces is checked whole with the next.
        std::string joined = utf8Tail_ + std::string(bytes);
        const std::size_t invalid = firstInvalidUtf8(joined);
        const std::size_t valid = std::min(invalid, joined.size());
        for (std::size_t at = 0; at < valid; ++at) {
            if (joined[at] == '\n')
                utf8Place_ = {utf8Place_.line + 1, 1};
            else if ((static_cast<unsigned char>(joined[at]) & 0xC0) != 0x80)
                ++utf8Place_.column;
        }
        utf8Tail_.clear();
        if (invalid != std::string::npos && joined.size() - invalid <= 3)
            utf8Tail_ = joined.substr(invalid);
        else if (invalid != std::string::npos)
            notUtf8_ = true;
    }
    xml_.addData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    readOn();
}

void MoodleXmlReader::finish() {
    if (stopped_)
        return;
    if (!started_ ||
        (xml_.hasError() && xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError)) {
        report_.add(
            Report::Severity::Error, static_cast<std::uint64_t>(xml_.lineNumber()),
            static_cast<std::uint64_t>(xml_.columnNumber()) + 1,
            started_ && inQuiz_
                ? Messages::tr("the file ends before its XML does").toStdString()
                : Messages::tr("not a Moodle XML question bank: no <quiz> element").toStdString());
        return;
    }
    tellEntityBlanks(UINT64_MAX);
    if (sawCr_ && !sawLf_)
        report_.warning(1, Messages::tr("the lines end in CR alone: Moodle's importer joins "
                                        "them into one line")
                               .toStdString());
    if (taken_ == 0 && !report_.hasErrors())
        report_.error(1, Messages::tr("the file holds no question").toStdString());
}

// The warnings of blanks beside entities up to the line, told as the parser
// reaches them, so that the findings come in the same order however the file
// is cut into pieces.
void MoodleXmlReader::tellEntityBlanks(std::uint64_t upTo) {
    std::size_t told = 0;
    for (; told < blankLines_.size() && blankLines_[told] <= upTo; ++told)
        report_.warning(blankLines_[told],
                        Messages::tr("a blank beside an entity reference outside CDATA: "
                                     "Moodle's importer drops it, and reads the text otherwise")
                            .toStdString());
    blankLines_.erase(blankLines_.begin(), blankLines_.begin() + static_cast<std::ptrdiff_t>(told));
}

void MoodleXmlReader::readOn() {
    while (!stopped_ && !ended_) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (!xml_.hasError())
            tellEntityBlanks(static_cast<std::uint64_t>(xml_.lineNumber()));
        if (xml_.hasError()) {
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                return;
            const QString encoding = xml_.documentEncoding().toString();
            if ((notUtf8_ || !utf8Tail_.empty()) &&
                (encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0))
                report_.add(Report::Severity::Error, utf8Place_.line, utf8Place_.column,
                            Messages::tr("the file is not UTF-8 text from here on: is it in "
                                         "Windows-1251 already?")
                                .toStdString());
            else
                report_.add(
                    Report::Severity::Error, static_cast<std::uint64_t>(xml_.lineNumber()),
                    static_cast<std::uint64_t>(xml_.columnNumber()) + 1,
                    Messages::tr("malformed XML: %1").arg(xml_.errorString()).toStdString());
            stopped_ = true;
            return;
        }
        switch (token) {
        case QXmlStreamReader::StartDocument:
            if (const QString encoding = xml_.documentEncoding().toString();
                !encoding.isEmpty() && encoding.compare(u"UTF-8", Qt::CaseInsensitive) != 0)
                warn(here(), Messages::tr("the bank is in %1, as its XML declaration says: read "
                                          "so, but Moodle refuses a bank that is not UTF-8")
                                 .arg(encoding)
                                 .toStdString());
            break;
        case QXmlStreamReader::DTD:
            for (const QXmlStreamEntityDeclaration &entity : xml_.entityDeclarations())
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                    warn({static_cast<std::uint64_t>(xml_.lineNumber()), 0},
                         Messages::tr("the external entity \"%1\" is never read: it "
                                      "stands for nothing")
                             .arg(entity.name().toString())
                             .toStdString());
            break;
        case QXmlStreamReader::EntityReference:
            warn(here(), Messages::tr("the external entity \"%1\" is never read: it stands for "
                                      "nothing")
                             .arg(xml_.name().toString())
                             .toStdString());
            break;
        case QXmlStreamReader::StartElement:
            ++depth_;
            startElement();
            break;
        case QXmlStreamReader::Characters:
            if (collect_ != nullptr)
                appendUtf8(xml_.text(), *collect_);
            break;
        case QXmlStreamReader::EndElement:
            if (depth_ == collectDepth_)
                collect_ = nullptr;
            if (depth_ == 2 && inQuestion_) {
                inQuestion_ = false;
                endQuestion();
            }
            if (depth_ == 3)
                inAnswer_ = false;
            --depth_;
            break;
        case QXmlStreamReader::EndDocument:
            ended_ = true;
            break;
        default:
            break;
        }
        // Where this token ended, the next one starts; the parser has read
        // the "<" after a text to see that it ends.
        const bool readOn = token == QXmlStreamReader::Characters && xml_.columnNumber() > 0;
        if (token == QXmlStreamReader::StartDocument && xml_.documentVersion().isEmpty())
            continue; // no declaration: the parser has read ahead into the root
        start_ = {static_cast<std::uint64_t>(xml_.lineNumber()),
                  static_cast<std::uint64_t>(xml_.columnNumber()) + (readOn ? 0 : 1)};
    }
}

void MoodleXmlReader::startElement() {
    const QStringView name = xml_.name();
    const QXmlStreamAttributes attributes = xml_.attributes();
    if (depth_ == 1) {
        if (name != u"quiz") {
            report_.add(Report::Severity::Error, here().line, here().column,
                        Messages::tr("not a Moodle XML question bank: its root element is <%1>, "
                                     "not <quiz>")
                            .arg(name.toString())
                            .toStdString());
            stopped_ = true;
        }
        inQuiz_ = true;
        return;
    }
    if (depth_ == 2) {
        if (name != u"question")
            return;
        question_ = Pending{};
        question_.place = here();
        question_.type = attributes.value(QLatin1String("type")).toString();
        inQuestion_ = true;
        failed_ = false;
        return;
    }
    if (!inQuestion_)
        return;
    if (depth_ == 3) {
        if (name == u"questiontext") {
            question_.text.place = here();
            question_.text.format =
                attributes.value(QLatin1String("format")).toString().toStdString();
        } else if (name == u"single") {
            question_.hasSingle = true;
            question_.singlePlace = here();
            collect(&question_.single);
        } else if (name == u"answer") {
            inAnswer_ = true;
            Answer answer;
            answer.place = here();
            answer.hasFraction = attributes.hasAttribute(QLatin1String("fraction"));
            answer.fraction = attributes.value(QLatin1String("fraction")).toString();
            answer.text.place = here();
            answer.text.format = attributes.value(QLatin1String("format")).toString().toStdString();
            question_.answers.push_back(std::move(answer));
        }
        return;
    }
    if (depth_ != 4)
        return;
    if (inAnswer_ && name == u"text") {
        collect(&question_.answers.back().text.text);
    } else if (!inAnswer_ && question_.text.place.line != 0 && name == u"text" &&
               question_.text.text.empty()) {
        collect(&question_.text.text);
    } else if (!inAnswer_ && name == u"file") {
        File file;
        file.place = here();
        file.name = attributes.value(QLatin1String("name")).toString();
        file.encoding = attributes.value(QLatin1String("encoding")).toString();
        question_.files.push_back(std::move(file));
        collect(&question_.files.back().data);
    }
}

void MoodleXmlReader::collect(std::string *text) {
    collect_ = text;
    collectDepth_ = depth_;
}

void MoodleXmlReader::endQuestion() {
    const Place &at = question_.place;
    const QString type = trimmedText(question_.type).toString();
    if (type == u"category") {
        warn(at, Messages::tr("a category: the quiz has no categories, and import skips it")
                     .toStdString());
        return;
    }
    if (type != u"multichoice") {
        warn(at, Messages::tr("a question of type \"%1\", which the quiz cannot ask: left out")
                     .arg(type)
                     .toStdString());
        return;
    }
    if (question_.hasSingle) {
        const QString single = QString::fromStdString(takenText(question_.single));
        if (single.isEmpty() || single == u"false") {
            warn(question_.singlePlace,
                 Messages::tr("<single>%1</single>: Moodle imports this as a question with "
                              "several right answers, which the quiz cannot ask: left out")
                     .arg(single)
                     .toStdString());
            return;
        }
        if (single != u"true")
            warn(question_.singlePlace,
                 Messages::tr("<single>%1</single> is neither true nor false: Moodle reads it "
                              "as true")
                     .arg(single)
                     .toStdString());
    }
    const MoodleTextFormat textFormat =
        formatNamed(QString::fromStdString(question_.text.format), MoodleTextFormat::Moodle);
    for (File &file : question_.files)
        file.description =
            imageDescription(question_.text.text, "@@PLUGINFILE@@/" + file.name.toStdString());
    BankQuestion bank;
    bank.text = {question_.text.place.line, question_.text.place.column,
                 takenText(question_.text.text), textFormat};
    if (question_.text.place.line == 0)
        bank.text.line = at.line, bank.text.column = at.column;
    std::size_t right = 0;
    for (Answer &answer : question_.answers) {
        double percent = 0;
        if (!answer.hasFraction) {
            warn(answer.place, Messages::tr("an answer without fraction=\"...\": Moodle counts "
                                            "it wrong")
                                   .toStdString());
        } else {
            bool number = false;
            percent = trimmedText(answer.fraction).toDouble(&number);
            if (!number) {
                error(answer.place,
                      Messages::tr("fraction=\"%1\" is no number: Moodle stops with an error")
                          .arg(answer.fraction)
                          .toStdString());
                return;
            }
        }
        if (percent != 100 && percent != 0) {
            warn(answer.place, Messages::tr("an answer weighs %1%: Moodle gives part of the mark "
                                            "for it, which the quiz cannot: left out")
                                   .arg(percent)
                                   .toStdString());
            return;
        }
        right += percent == 100;
        bank.answers.push_back(
            {{answer.text.place.line, answer.text.place.column, takenText(answer.text.text),
              formatNamed(QString::fromStdString(answer.text.format), textFormat)},
             percent == 100});
    }
    if (right > 1) {
        warn(at, Messages::tr("%1 answers are marked right: the quiz asks questions with one "
                              "right answer: left out")
                     .arg(right)
                     .toStdString());
        return;
    }
    if (right == 0) {
        error(at, Messages::tr("no answer has fraction=\"100\": Moodle refuses a question with "
                               "one right answer and none right")
                      .toStdString());
        return;
    }
    Question out;
    LostMarkup lost;
    const Place textPlace{bank.text.line, bank.text.column};
    const bool asked = askedQuestion(std::move(bank), report_, conversion_, out, lost);
    if (lost.table || lost.media || (lost.picture && question_.files.empty()))
        warn(textPlace,
             Messages::tr("the question's formatting holds a picture, a table or a video, which "
                          "plain text drops")
                 .toStdString());
    if (!asked || failed_)
        return;
    ++taken_;
    take_(out);
    takePicture(question_, taken_);
}

void MoodleXmlReader::takePicture(const Pending &question, std::size_t number) {
    bool shown = false;
    for (const File &file : question.files) {
        if (shown) {
            warn(file.place, Messages::tr("another picture, %1: the quiz shows one picture a "
                                          "question, the first")
                                 .arg(file.name)
                                 .toStdString());
            continue;
        }
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(file.data));
        const char *suffix = bytes.startsWith("\x89PNG\r\n\x1A\n") ? ".png"
                             : bytes.startsWith("\xFF\xD8\xFF")    ? ".jpg"
                                                                   : nullptr;
        if (trimmedText(file.encoding) != u"base64" || suffix == nullptr) {
            warn(file.place, Messages::tr("the picture %1 is neither PNG nor JPEG: left out")
                                 .arg(file.name)
                                 .toStdString());
            continue;
        }
        shown = true;
        if (picture_)
            picture_(number, bytes, suffix, file.description);
    }
}
