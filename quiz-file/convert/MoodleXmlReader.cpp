/*
 * Reads a Moodle XML bank in pieces through expat and passes on the questions that the quiz can
 * ask, with their pictures. feed looks at the bytes first (size, UTF-8, blanks beside entities)
 * and then gives them to the parser, whose callbacks in Handlers lead to startElement and
 * endElement. These gather one question in question_, guided by depth_ and by collect_, the string
 * that text goes to at the moment. At the question's end endQuestion judges it and calls take_,
 * then takePicture. finish must follow the last piece; once stopped_ is set, neither feed nor
 * finish does anything more.
 */
#include "convert/MoodleXmlReader.h"

#include "Messages.h"
#include "Report.h"
#include "convert/BankQuestion.h"
#include "convert/MoodleText.h"
#include "platform/core/CodePage.h"
#include "text/LineRules.h"

// Debian's expat is built with its DTD features, the limit on what entities
// expand to among them; its header shows them under this name.
#define XML_DTD
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Stands before a file's name in the address of a picture that the bank carries itself;
// endQuestion joins the two to find the picture's tag.
constexpr std::string_view kPluginFile = "@@PLUGINFILE@@/";

// PHP's trim(), which Moodle's importer gives every text.
QStringView trimmedText(QStringView text) {
    // The result is a view into the caller's characters and good only as long as they are, so a
    // caller that keeps the text calls toString().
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
    // The end is cut before the front, so that fewer characters move when the front goes. The
    // caller's string is left moved from: a text can be taken once.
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

// An absent or empty name gives byDefault, which is Moodle's own format for the question and the
// question's format for its answers.
MoodleTextFormat formatNamed(const QString &name, MoodleTextFormat byDefault) {
    MoodleTextFormat format = MoodleTextFormat::Moodle;
    if (name.isEmpty())
        return byDefault;
    // Moodle reads a format it does not know as its own.
    xmlTextFormat(trimmedText(name).toString().toStdString(), format);
    return format;
}

// The attribute's value, in expat's list of names and values; null for none.
const char *attributeOf(const char **attributes, const char *name) {
    // expat's list runs name, value, name, value and ends with a null in a name's place, hence the
    // step of two.
    for (; attributes[0] != nullptr; attributes += 2)
        if (std::strcmp(attributes[0], name) == 0)
            return attributes[1];
    return nullptr;
}

// An absent attribute gives a null string, which reads like an empty one. Where the difference
// matters, as for an answer's fraction, attributeOf is asked as well.
QString attributeText(const char **attributes, const char *name) {
    return QString::fromUtf8(attributeOf(attributes, name));
}

// A bank that declares no encoding counts as UTF-8, which is XML's default.
bool isUtf8(const QString &encoding) {
    return encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0;
}

bool isCp1251(const char *encoding) {
    return qstricmp(encoding, "windows-1251") == 0 || qstricmp(encoding, "cp1251") == 0;
}

// The encodings the parser reads itself, and Windows-1251.
bool isReadable(const char *encoding) {
    for (const char *known : {"UTF-8", "UTF-16", "UTF-16BE", "UTF-16LE", "ISO-8859-1", "US-ASCII"})
        if (qstricmp(encoding, known) == 0)
            return true;
    return isCp1251(encoding);
}

// Past 8 MiB of text from entities, the entities may give no more than as much
// text again as the file holds, so that no bank's entities fill the memory.
constexpr float kEntityAmplification = 2.0F;

} // namespace

struct MoodleXmlReader::Handlers {
    // The user data is the reader itself, as its constructor set it, so the reader must stay at
    // its address while the parser is in use.
    static MoodleXmlReader &reader(void *data) { return *static_cast<MoodleXmlReader *>(data); }

    static void XMLCALL declaration(void *data, const XML_Char *, const XML_Char *encoding, int) {
        MoodleXmlReader &r = reader(data);
        // encoding is null where the declaration names none. encoding_ is then empty and counts as
        // UTF-8, so the test below does not go on to isReadable with a null.
        r.encoding_ = QString::fromUtf8(encoding);
        // One the parser cannot read is an error that follows.
        if (!isUtf8(r.encoding_) && isReadable(encoding))
            r.warn(r.here(), Messages::tr("the bank is in %1, as its XML declaration says: read "
                                          "so, but Moodle refuses a bank that is not UTF-8")
                                 .arg(r.encoding_)
                                 .toStdString());
    }

    // Windows-1251, the one code page beside those the parser knows, through
    // the quiz's own table.
    static int XMLCALL encoding(void *, const XML_Char *name, XML_Encoding *info) {
        if (!isCp1251(name))
            return XML_STATUS_ERROR;
        // One byte is one character in this code page, so the map alone is enough and convert can
        // be null.
        for (int byte = 0; byte < 256; ++byte)
            info->map[byte] = cp1251Character(static_cast<unsigned char>(byte));
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }

    static void XMLCALL entity(void *data, const XML_Char *name, int, const XML_Char *, int,
                               const XML_Char *, const XML_Char *systemId, const XML_Char *publicId,
                               const XML_Char *) {
        MoodleXmlReader &r = reader(data);
        if (systemId == nullptr && publicId == nullptr)
            return; // an internal entity, which the parser replaces by its text
        // Blanks found before this byte are told first, here as in the other callbacks that
        // report, so that the findings keep the file's order.
        r.tellEntityBlanks(r.eventByte());
        r.warn({XML_GetCurrentLineNumber(r.parser_.get()), 0},
               Messages::tr("the external entity \"%1\" is never read: it stands for nothing")
                   .arg(QString::fromUtf8(name))
                   .toStdString());
    }

    // A reference to an entity that only an external DTD, never read, could declare.
    static void XMLCALL skipped(void *data, const XML_Char *name, int) {
        MoodleXmlReader &r = reader(data);
        if (r.stopped_)
            return;
        r.tellEntityBlanks(r.eventByte());
        r.warn(r.here(),
               Messages::tr("the external entity \"%1\" is never read: it stands for nothing")
                   .arg(QString::fromUtf8(name))
                   .toStdString());
    }

    static void XMLCALL start(void *data, const XML_Char *name, const XML_Char **attributes) {
        MoodleXmlReader &r = reader(data);
        if (r.stopped_)
            return;
        r.tellEntityBlanks(r.eventByte());
        // Raised before startElement, which thus sees the depth of the element that begins: quiz
        // is 1, a question 2, its parts 3, their texts and files 4.
        ++r.depth_;
        r.startElement(name, attributes);
    }

    static void XMLCALL end(void *data, const XML_Char *) {
        MoodleXmlReader &r = reader(data);
        // Needed even after startElement has stopped the parser: expat may still send the end of
        // an empty element, as for a wrong root that closes itself.
        if (r.stopped_)
            return;
        r.tellEntityBlanks(r.eventByte());
        r.endElement();
    }

    // A text or a CDATA section, in as many pieces as the parser likes.
    static void XMLCALL characters(void *data, const XML_Char *text, int length) {
        MoodleXmlReader &r = reader(data);
        // collect_ is null outside the elements whose text is wanted, so the blanks between
        // elements and the texts of other elements go nowhere.
        if (r.collect_ != nullptr && !r.stopped_)
            r.appendCollected(text, static_cast<std::size_t>(length));
    }
};

void MoodleXmlReader::FreeParser::operator()(XML_ParserStruct *parser) const {
    XML_ParserFree(parser);
}

// Throws std::bad_alloc where expat gives no parser. With null for the encoding, the parser goes
// by the file's byte order mark or declaration.
MoodleXmlReader::MoodleXmlReader(Report &report, bool replacing, Take take, Picture picture)
    : report_(report), take_(std::move(take)), picture_(std::move(picture)),
      conversion_(report, replacing), parser_(XML_ParserCreate(nullptr)) {
    if (!parser_)
        throw std::bad_alloc();
    XML_Parser parser = parser_.get();
    XML_SetUserData(parser, this);
    // No DTD is ever loaded, nor any external entity: there is no handler for them.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser, kEntityAmplification);
    XML_SetXmlDeclHandler(parser, Handlers::declaration);
    XML_SetUnknownEncodingHandler(parser, Handlers::encoding, nullptr);
    XML_SetEntityDeclHandler(parser, Handlers::entity);
    XML_SetSkippedEntityHandler(parser, Handlers::skipped);
    XML_SetElementHandler(parser, Handlers::start, Handlers::end);
    XML_SetCharacterDataHandler(parser, Handlers::characters);
}

MoodleXmlReader::~MoodleXmlReader() = default;

std::uint64_t MoodleXmlReader::eventByte() const {
    // expat gives -1 where it has no event to place. Made unsigned, that would lie past every
    // blank waiting in blanks_ and tell them all at once, so it is raised to 0.
    return static_cast<std::uint64_t>(
        std::max<XML_Index>(XML_GetCurrentByteIndex(parser_.get()), 0));
}

MoodleXmlReader::Place MoodleXmlReader::here() const {
    // expat counts lines from 1 but columns from 0; the places reported here count both from 1.
    return {XML_GetCurrentLineNumber(parser_.get()), XML_GetCurrentColumnNumber(parser_.get()) + 1};
}

void MoodleXmlReader::warn(const Place &place, const std::string &text) {
    report_.add(Report::Severity::Warning, place.line, place.column, text);
}

// Besides reporting, marks the question being read as failed, which keeps endQuestion from passing
// it on. The next question clears the mark.
void MoodleXmlReader::error(const Place &place, const std::string &text) {
    report_.add(Report::Severity::Error, place.line, place.column, text);
    failed_ = true;
}

void MoodleXmlReader::feed(std::string_view bytes) {
    if (stopped_ || bytes.empty())
        return;
    if (!started_) {
        started_ = true;
        // expat could read UTF-16 by itself, so the file is refused here, before the parser is
        // given these bytes.
        if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
            report_.error(1, Messages::tr("the file is UTF-16 text, as its byte order mark says: "
                                          "Moodle's question banks are UTF-8, save it as UTF-8")
                                 .toStdString());
            stopped_ = true;
            return;
        }
    }
    // The sum is over all pieces so far, and the piece that passes the limit is not parsed.
    // Questions in earlier pieces may have gone to take_ by then.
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
    // The blanks must be waiting in blanks_ before XML_Parse runs below, since its callbacks take
    // them out by their byte.
    for (const EntityBlanks::Place &blank : entityBlanks_.feed(bytes))
        blanks_.push_back(blank);
    // This part only finds where the UTF-8 breaks off and refuses nothing: a bank declared as
    // Windows-1251 is read though its bytes are not UTF-8. parseError uses the place if the parser
    // fails.
    if (!notUtf8_) {
        // A character cut between two pieces is checked whole with the next.
        std::string joined = utf8Tail_ + std::string(bytes);
        // npos means that no fault was found; valid is then the whole length.
        const std::size_t invalid = firstInvalidUtf8(joined);
        const std::size_t valid = std::min(invalid, joined.size());
        // Only bytes found valid move the place on, so it stays at the first character that is
        // wrong or unfinished. Bytes of the form 10xxxxxx continue a character and add no column:
        // a two-byte letter counts as one.
        for (std::size_t at = 0; at < valid; ++at) {
            if (joined[at] == '\n')
                utf8Place_ = {utf8Place_.line + 1, 1};
            else if ((static_cast<unsigned char>(joined[at]) & 0xC0) != 0x80)
                ++utf8Place_.column;
        }
        utf8Tail_.clear();
        // Three bytes or fewer at the end may be a character cut in two. A piece that ends in D0
        // holds that byte back, and with 9F at the start of the next it is checked as D0 9F. More
        // than three bytes cannot be an unfinished character, so the fault is certain.
        if (invalid != std::string::npos && joined.size() - invalid <= 3)
            utf8Tail_ = joined.substr(invalid);
        else if (invalid != std::string::npos)
            notUtf8_ = true;
    }
    // Below kMaximumSize, a piece's size fits the parser's int.
    if (XML_Parse(parser_.get(), bytes.data(), static_cast<int>(bytes.size()), XML_FALSE) ==
        XML_STATUS_ERROR)
        parseError();
}

void MoodleXmlReader::finish() {
    if (stopped_)
        return;
    // The empty last piece tells the parser that the file is over; only then can it name what was
    // left open.
    if (XML_Parse(parser_.get(), "", 0, XML_TRUE) == XML_STATUS_ERROR) {
        // The three codes below mean that the file just ended. expat gives XML_ERROR_NO_ELEMENTS
        // both for a file with no root and for one that ends with elements still open; inQuiz_
        // tells the two apart.
        const XML_Error code = XML_GetErrorCode(parser_.get());
        if (code != XML_ERROR_NO_ELEMENTS && code != XML_ERROR_UNCLOSED_TOKEN &&
            code != XML_ERROR_UNCLOSED_CDATA_SECTION) {
            parseError();
            return;
        }
        const Place at = here();
        report_.add(
            Report::Severity::Error, at.line, at.column,
            inQuiz_
                ? Messages::tr("the file ends before its XML does").toStdString()
                : Messages::tr("not a Moodle XML question bank: no <quiz> element").toStdString());
        return;
    }
    // With the highest number as the limit, this tells the blanks still waiting behind the last
    // event.
    tellEntityBlanks(UINT64_MAX);
    if (sawCr_ && !sawLf_)
        report_.warning(1, Messages::tr("the lines end in CR alone: Moodle's importer joins "
                                        "them into one line")
                               .toStdString());
    // taken_ counts the questions passed on, so a bank of nothing but categories ends with this
    // error, although each category had only a warning.
    if (taken_ == 0 && !report_.hasErrors())
        report_.error(1, Messages::tr("the file holds no question").toStdString());
}

void MoodleXmlReader::parseError() {
    if (stopped_)
        return; // stopped by a handler, which has said why
    stopped_ = true;
    const XML_Error code = XML_GetErrorCode(parser_.get());
    const Place at = here();
    // Wrong bytes explain more than the parser's own message, so they are asked about first and
    // shown at the place that feed worked out. Bytes still held in utf8Tail_ count too, as the
    // valid text ended before them. With another encoding declared, the UTF-8 check says nothing
    // about the file and is passed over.
    if ((notUtf8_ || !utf8Tail_.empty()) && isUtf8(encoding_))
        report_.add(Report::Severity::Error, utf8Place_.line, utf8Place_.column,
                    Messages::tr("the file is not UTF-8 text from here on: is it in "
                                 "Windows-1251 already?")
                        .toStdString());
    else if (code == XML_ERROR_UNKNOWN_ENCODING)
        report_.add(Report::Severity::Error, at.line, at.column,
                    Messages::tr("the bank is in %1, as its XML declaration says, which import "
                                 "cannot read: save it as UTF-8")
                        .arg(encoding_)
                        .toStdString());
    else if (code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
        report_.add(Report::Severity::Error, at.line, at.column,
                    Messages::tr("its entities expand to far more text than the file holds: "
                                 "not read")
                        .toStdString());
    else
        report_.add(Report::Severity::Error, at.line, at.column,
                    Messages::tr("malformed XML: %1")
                        .arg(QString::fromUtf8(XML_ErrorString(code)))
                        .toStdString());
}

// The warnings of blanks beside entities before the byte, told as the parser
// reaches them, so that the findings come in the same order however the file
// is cut into pieces.
void MoodleXmlReader::tellEntityBlanks(std::uint64_t before) {
    // The loop stops at the first blank that is not before the byte, which takes blanks_ to be in
    // the file's order. With blanks at bytes 40 and 90 and before at 60, the first is told and
    // dropped, and the second waits for a later event.
    std::size_t told = 0;
    for (; told < blanks_.size() && blanks_[told].byte < before; ++told)
        report_.warning(blanks_[told].line,
                        Messages::tr("a blank beside an entity reference outside CDATA: "
                                     "Moodle's importer drops it, and reads the text otherwise")
                            .toStdString());
    blanks_.erase(blanks_.begin(), blanks_.begin() + static_cast<std::ptrdiff_t>(told));
}

void MoodleXmlReader::endElement() {
    // depth_ is still that of the element that ends. It is lowered last, so the tests here see the
    // same depth as startElement saw for this element.
    if (depth_ == collectDepth_ && collect_ != nullptr) {
        // An empty target takes the joined string over without a copy. The text of a second
        // element of the kind, such as another text in one answer, is added behind the first.
        if (collect_->empty())
            *collect_ = joinedCollected();
        else
            collect_->append(joinedCollected());
        collect_ = nullptr;
    }
    if (depth_ == 2 && inQuestion_) {
        inQuestion_ = false;
        endQuestion();
    }
    if (depth_ == 3)
        inAnswer_ = false;
    --depth_;
}

void MoodleXmlReader::startElement(std::string_view name, const char **attributes) {
    if (depth_ == 1) {
        if (name != "quiz") {
            report_.add(
                Report::Severity::Error, here().line, here().column,
                Messages::tr("not a Moodle XML question bank: its root element is <%1>, "
                             "not <quiz>")
                    .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
                    .toStdString());
            // Stopping makes XML_Parse return an error, and parseError then stays silent, because
            // stopped_ shows that the reason has been given.
            stopped_ = true;
            XML_StopParser(parser_.get(), XML_FALSE);
        }
        inQuiz_ = true;
        return;
    }
    if (depth_ == 2) {
        if (name != "question")
            return;
        // A fresh Pending, so that no answer, file or place of the question before is left in this
        // one.
        question_ = Pending{};
        question_.place = here();
        question_.type = attributeText(attributes, "type");
        inQuestion_ = true;
        failed_ = false;
        return;
    }
    if (!inQuestion_)
        return;
    if (depth_ == 3) {
        if (name == "questiontext") {
            // The place is also the sign that a questiontext has been met: its line is 0 until
            // then.
            question_.text.place = here();
            question_.text.format = attributeText(attributes, "format").toStdString();
        } else if (name == "single") {
            question_.hasSingle = true;
            question_.singlePlace = here();
            collect(&question_.single);
        } else if (name == "answer") {
            inAnswer_ = true;
            Answer answer;
            answer.place = here();
            // Kept apart from the value, because an absent fraction makes a wrong answer while an
            // empty one is an error.
            answer.hasFraction = attributeOf(attributes, "fraction") != nullptr;
            answer.fraction = attributeText(attributes, "fraction");
            answer.text.place = here();
            answer.text.format = attributeText(attributes, "format").toStdString();
            question_.answers.push_back(std::move(answer));
        }
        return;
    }
    if (depth_ != 4)
        return;
    if (inAnswer_ && name == "text") {
        // collect_ now points into the vector's last element. That holds because answers grows
        // only when an element begins at depth 3, and this text at depth 4 has ended by then. The
        // same goes for files below: one file ends before the next can begin.
        collect(&question_.answers.back().text.text);
    } else if (!inAnswer_ && question_.text.place.line != 0 && name == "text" &&
               question_.text.text.empty()) {
        // A text that comes before the questiontext, such as the one in a name, finds the place's
        // line at 0 and is passed over. One that comes when the question's text is already filled,
        // such as a feedback's, is passed over as well.
        collect(&question_.text.text);
    } else if (!inAnswer_ && name == "file") {
        // A file inside an answer is not gathered. data receives the element's text as it stands,
        // and takePicture decodes it.
        File file;
        file.place = here();
        file.name = attributeText(attributes, "name");
        file.encoding = attributeText(attributes, "encoding");
        question_.files.push_back(std::move(file));
        collect(&question_.files.back().data);
    }
}

void MoodleXmlReader::collect(std::string *text) {
    // The depth tells endElement which element asked for the text: one nested inside it ends at a
    // greater depth and does not end the collecting.
    collect_ = text;
    collectDepth_ = depth_;
}

void MoodleXmlReader::appendCollected(const char *text, std::size_t length) {
    // Text is kept in pieces of at most kTextPiece bytes, so that a long picture arriving in many
    // calls is not copied again and again as one string grows. If the last piece has room for 10
    // bytes and 25 come, 10 fill it and the rest goes into a new one.
    while (length > 0) {
        if (collected_.empty() || collected_.back().size() >= kTextPiece)
            collected_.emplace_back();
        std::string &piece = collected_.back();
        const std::size_t taken = std::min(length, kTextPiece - piece.size());
        piece.append(text, taken);
        text += taken;
        length -= taken;
    }
}

std::string MoodleXmlReader::joinedCollected() {
    std::string text;
    // A single piece is handed over without a copy. With no piece at all, the other branch gives
    // an empty text.
    if (collected_.size() == 1) {
        text = std::move(collected_.front());
    } else {
        std::size_t size = 0;
        for (const std::string &piece : collected_)
            size += piece.size();
        text.reserve(size);
        for (std::string &piece : collected_) {
            text += piece;
            // Frees each piece as soon as it is copied. With clear() alone, all of them would stay
            // in memory beside the joined text until the end.
            std::string().swap(piece);
        }
    }
    // The next element's text must start with no pieces, and a piece that was moved from is still
    // in the list until here.
    collected_.clear();
    return text;
}

// Each return before askedQuestion leaves the question out: with a warning where the quiz cannot
// ask it, with an error where Moodle itself would stop or refuse.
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
    // Without a single element the question goes on as one with one right answer. An empty one
    // counts as false, and a value that is neither true nor false gets its warning and goes on as
    // true.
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
    // Must come before the question's text is taken below: the descriptions are read from the
    // untouched HTML, which takenText moves out of question_.
    for (File &file : question_.files)
        file.description = imageDescription(question_.text.text,
                                            std::string(kPluginFile) + file.name.toStdString());
    BankQuestion bank;
    bank.text = {question_.text.place.line, question_.text.place.column,
                 takenText(question_.text.text), textFormat};
    // Without a questiontext there is no place of its own, so findings about the text point at the
    // question.
    if (question_.text.place.line == 0)
        bank.text.line = at.line, bank.text.column = at.column;
    std::size_t right = 0;
    for (Answer &answer : question_.answers) {
        // Stays 0 for an answer without a fraction, which is thus kept as a wrong one.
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
        // An answer is wholly right or wholly wrong here. Fractions of 100, 0 and 0 give right =
        // 1; a 50 or a -25 among them leaves the whole question out.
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
    // Copied now, because bank is moved away in the next line and the warning after it still needs
    // the place.
    const Place textPlace{bank.text.line, bank.text.column};
    const bool asked = askedQuestion(std::move(bank), report_, conversion_, out, lost);
    // A lost picture is told here only where the question brings no file of its own; with files,
    // takePicture shows or names them.
    if (lost.table || lost.media || (lost.picture && question_.files.empty()))
        warn(textPlace,
             Messages::tr("the question's formatting holds a picture, a table or a video, which "
                          "plain text drops")
                 .toStdString());
    if (!asked || failed_)
        return;
    // Counted before the calls, so the first question passed on is number 1. Its picture follows
    // it under the same number.
    ++taken_;
    take_(out);
    takePicture(question_, taken_);
}

void MoodleXmlReader::takePicture(const Pending &question, std::size_t number) {
    // Set only by a file that proved to be a picture, so a file left out earlier does not use up
    // the question's one place.
    bool shown = false;
    for (const File &file : question.files) {
        if (shown) {
            warn(file.place, Messages::tr("another picture, %1: the quiz shows one picture a "
                                          "question, the first")
                                 .arg(file.name)
                                 .toStdString());
            continue;
        }
        // The kind is judged by the first bytes and not by the file's name. By default fromBase64
        // skips characters outside its alphabet, so line breaks in the data do not matter.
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
        // picture_ may be empty; the warnings about files are given all the same.
        if (picture_)
            picture_(number, bytes, suffix, file.description);
    }
}
