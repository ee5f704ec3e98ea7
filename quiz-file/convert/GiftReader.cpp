/*
 * Reads a GIFT question bank as Moodle does and hands on the questions the quiz can ask. Bytes
 * from feed become lines, readLine gathers them in block_ until a blank line, and readQuestion
 * turns the block into a question: GiftText decodes the escapes, typeOf tells the kind, the
 * answers are cut apart and weighed, and askedQuestion makes the Question that goes to take_. A
 * question the quiz cannot ask is left out with a warning, a faulty one is reported as an error.
 * finish must follow the last piece, as it reads the last question.
 */
#include "convert/GiftReader.h"

#include "Messages.h"
#include "Report.h"
#include "convert/BankQuestion.h"
#include "convert/MoodleText.h"
#include "core/QuizFlow.h"
#include "text/LineRules.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The blanks that Moodle trims (PHP's trim()).
constexpr std::string_view kBlanks = kAikenBlanks;

// NUL and the vertical tab belong to the set, the form feed does not. A line of these bytes alone
// counts as blank and ends a question.
bool isBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0' || c == '\x0B';
}

// The text without PHP's blanks at either end.
std::string_view trimmedText(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlankByte(text[first]))
        ++first;
    while (last > first && isBlankByte(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Whether a backslash before c escapes it.
bool isEscapable(char c) {
    // A backslash before another byte stays in the text, so "\d" keeps both characters. Of the
    // characters here, n alone decodes to something else, a line feed.
    switch (c) {
    case '\\':
    case ':':
    case '#':
    case '=':
    case '{':
    case '}':
    case '~':
    case 'n':
        return true;
    default:
        return false;
    }
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A span of the question's text, from begin up to end.
struct Span {
    std::size_t begin;
    std::size_t end;
    bool empty() const { return begin >= end; }
};

// One question's text with its escapes decoded: escaped[i] tells that text[i]
// was written with a backslash, and so is no mark of the format.
class GiftText {
  public:
    // Decodes block in place: an escape is never shorter than what it stands for.
    GiftText(std::string &&block, const std::vector<std::size_t> &lineStarts,
             std::uint64_t firstLine)
        : text_(std::move(block)), firstLine_(firstLine) {
        // The block's first line starts at 0, so its start is not kept and lines are placed from
        // the second on.
        starts_.reserve(lineStarts.size());
        std::size_t line = 1; // the next line whose start is to be placed
        std::size_t at = text_.find('\\');
        // Without a backslash escaped_ stays empty, which the methods below take to mean that
        // nothing is escaped.
        if (at != std::string::npos)
            escaped_.assign(text_.size(), false);
        std::size_t to = std::min(at, text_.size());
        for (; line < lineStarts.size() && lineStarts[line] <= to; ++line)
            starts_.push_back(lineStarts[line]);
        // at reads and to writes, never ahead of it. For "a\=b" both start at 1; the "=" is
        // written at 1 and marked, at becomes 3 and to 2, and the "b" moves from 3 to 2, which
        // leaves "a=b".
        while (at < text_.size()) {
            const char next = at + 1 < text_.size() ? text_[at + 1] : '\0';
            if (isEscapable(next)) {
                text_[to] = next == 'n' ? '\n' : next;
                escaped_[to++] = true;
                at += 2;
            } else {
                text_[to++] = '\\';
                ++at;
            }
            // The plain text up to the next backslash moves down as a whole.
            const std::size_t end = std::min(text_.find('\\', at), text_.size());
            // Line starts in the stretch just read move back by the bytes that escapes have saved
            // so far, at - to: after one escape, a line that started at 20 starts at 19.
            for (; line < lineStarts.size() && lineStarts[line] <= end; ++line)
                starts_.push_back(lineStarts[line] - (at - to));
            std::memmove(&text_[to], text_.data() + at, end - at);
            to += end - at;
            at = end;
        }
        text_.resize(to);
        if (!escaped_.empty())
            escaped_.resize(to);
    }

    // The question's text, made in place of the whole: what stands before the
    // answers, then "_____" where blank, then what follows them. The text is
    // left empty.
    std::string takeQuestionText(Span before, Span after, bool blank) {
        std::string text = std::move(text_);
        escaped_ = std::vector<bool>();
        // Cuts from the back to the front, so that the positions still to be used are not shifted
        // by the cut before.
        text.erase(after.end);
        text.replace(before.end, after.begin - before.end, blank ? "_____" : "");
        text.erase(0, before.begin);
        return text;
    }

    // The file's line of text[at].
    std::uint64_t lineOf(std::size_t at) const {
        return firstLine_ +
               static_cast<std::uint64_t>(std::upper_bound(starts_.begin(), starts_.end(), at) -
                                          starts_.begin());
    }
    // Whether text[at] is the mark c, written without a backslash.
    bool isMark(std::size_t at, char c) const {
        return text_[at] == c && (escaped_.empty() || !escaped_[at]);
    }
    // The first mark c in the span, or its end.
    std::size_t find(char c, Span span) const {
        const std::string_view upTo = std::string_view(text_).substr(0, span.end);
        for (std::size_t at = upTo.find(c, span.begin); at != std::string_view::npos;
             at = upTo.find(c, at + 1))
            if (escaped_.empty() || !escaped_[at])
                return at;
        // The end stands for "not found", which lets callers take the smaller of two results or
        // build a span up to it without a test.
        return span.end;
    }
    bool holds(char c, Span span) const { return find(c, span) != span.end; }
    // The span without unescaped blanks at either end.
    Span trim(Span span) const {
        // A line feed written as "\n" is escaped and so stays at the ends here; trimmedText, which
        // sees bare bytes, takes it away.
        const bool plain = escaped_.empty();
        while (span.begin < span.end && (plain || !escaped_[span.begin]) &&
               isBlankByte(text_[span.begin]))
            ++span.begin;
        while (span.end > span.begin && (plain || !escaped_[span.end - 1]) &&
               isBlankByte(text_[span.end - 1]))
            --span.end;
        return span;
    }
    std::string_view view(Span span) const {
        return std::string_view(text_).substr(span.begin, span.end - span.begin);
    }
    std::size_t size() const { return text_.size(); }

  private:
    std::string text_;
    std::vector<bool> escaped_;
    std::vector<std::size_t> starts_; // where the block's second line and each after it start
    std::uint64_t firstLine_;
};

// A text of a question and the format it is written in.
struct FormattedText {
    std::string text; // with the "[format]" taken away
    MoodleTextFormat format;
    bool named = false; // by a "[format]"
};

// "[html]<b>x</b>" -> "<b>x</b>" in HTML; a name Moodle does not know stays in the text.
FormattedText withFormat(std::string_view text, MoodleTextFormat byDefault) {
    FormattedText result{std::string(text), byDefault};
    if (!text.empty() && text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close != std::string_view::npos &&
            giftTextFormat(text.substr(1, close - 1), result.format)) {
            result.text = std::string(trimmedText(text.substr(close + 1)));
            result.named = true;
        }
    }
    return result;
}

// The question types that Moodle's GIFT importer makes, as messages name them.
enum class GiftType {
    Description,
    Essay,
    Numerical,
    MultipleChoice,
    Matching,
    TrueFalse,
    ShortAnswer
};

QString typeName(GiftType type) {
    switch (type) {
    case GiftType::Description:
        return Messages::tr("a description (a text with no answers in braces)");
    case GiftType::Essay:
        return Messages::tr("an essay question (empty braces \"{}\")");
    case GiftType::Numerical:
        return Messages::tr("a numerical question (\"{#...}\")");
    case GiftType::Matching:
        return Messages::tr("a matching question (\"->\" pairs)");
    case GiftType::TrueFalse:
        return Messages::tr("a true/false question (\"{T}\" or \"{F}\")");
    case GiftType::ShortAnswer:
        return Messages::tr("a short-answer question (answers with \"=\" and no \"~\")");
    case GiftType::MultipleChoice:
        break;
    }
    return Messages::tr("a multiple-choice question");
}

GiftType typeOf(const GiftText &text, Span answers) {
    // The order decides: "{=a -> b ~c}" holds a "~" and is multiple choice before the arrow is
    // looked for, and a "#" in first place wins over both.
    if (answers.empty())
        return GiftType::Essay;
    if (text.isMark(answers.begin, '#'))
        return GiftType::Numerical;
    if (text.holds('~', answers))
        return GiftType::MultipleChoice;
    const std::string_view view = text.view(answers);
    if (text.holds('=', answers) && view.find("->") != std::string_view::npos)
        return GiftType::Matching;
    Span check = answers;
    // Feedback does not hide the word: "T#Well done" is cut to "T". The words must be in capitals,
    // so a bare "true" makes a short answer.
    if (const std::size_t hash = text.find('#', answers);
        hash != answers.end && hash > answers.begin)
        check = text.trim({answers.begin, hash});
    const std::string_view word = text.view(check);
    if (word == "T" || word == "TRUE" || word == "F" || word == "FALSE")
        return GiftType::TrueFalse;
    return GiftType::ShortAnswer;
}

// Moodle's answer weight, "%50%" at the start of an answer: its percent, and
// the length of the mark; 0 where the answer starts with none.
std::size_t weightMark(std::string_view answer, double &percent) {
    // Takes "%", minus signs if there are any, digits with an optional point, and "%". For
    // "%33.333%" it gives 33.333 and the length 8.
    if (answer.size() < 3 || answer[0] != '%')
        return 0;
    std::size_t at = 1;
    while (at < answer.size() && answer[at] == '-')
        ++at;
    const std::size_t digits = at;
    // Stops after two digits, but "%100%" still passes: the loop after the optional point takes
    // the third one.
    while (at < answer.size() && at - digits < 2 && answer[at] >= '0' && answer[at] <= '9')
        ++at;
    if (at == digits)
        return 0;
    if (at < answer.size() && answer[at] == '.')
        ++at;
    while (at < answer.size() && answer[at] >= '0' && answer[at] <= '9')
        ++at;
    if (at >= answer.size() || answer[at] != '%')
        return 0;
    // Moodle takes the number up to the second "%" as it is written.
    const QString number = qs(answer.substr(1, at - 1));
    bool ok = false;
    percent = number.toDouble(&ok);
    // "%--5%" has the right shape but is no number. NaN tells the caller so, while the length
    // still says that a mark stands there.
    if (!ok)
        percent = std::nan("");
    return at + 1;
}

// One answer of a multiple-choice question as Moodle reads it.
struct GiftAnswer {
    std::uint64_t line;
    bool right;
    bool weighted; // its weight is written as a percent
    double percent;
    FormattedText text;
    bool feedback;  // after a "#"
    bool hashAtEnd; // "#" with nothing after it, as in "C#"
};

} // namespace

GiftReader::GiftReader(Report &report, bool replacing, Take take)
    : report_(report), take_(std::move(take)), conversion_(report, replacing) {}

void GiftReader::feed(std::string_view bytes) {
    if (stopped_)
        return;
    lines_.feed(bytes, [this](std::uint64_t line, std::string_view text) { readLine(line, text); });
}

void GiftReader::finish() {
    // A last line with no line end comes out here. It can stop the reading too, hence the test
    // after it; otherwise the block still held is read as the last question.
    lines_.finish([this](std::uint64_t line, std::string_view text) { readLine(line, text); });
    if (stopped_)
        return;
    readQuestion();
    // Questions left out with a warning do not count as taken, so a bank made of these alone ends
    // with this error.
    if (taken_ == 0 && !report_.hasErrors())
        report_.error(1, Messages::tr("the file holds no question").toStdString());
}

void GiftReader::readLine(std::uint64_t line, std::string_view bytes) {
    if (stopped_)
        return;
    if (line == 1 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // Asked before the UTF-8 test, which would also refuse these bytes but with the advice for
    // another encoding.
    if (line == 1 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        report_.error(1,
                      Messages::tr("the file is UTF-16 text, as its byte order mark says: Moodle's "
                                   "question banks are UTF-8, save it as UTF-8")
                          .toStdString());
        stopped_ = true;
        return;
    }
    if (!isAscii(bytes)) {
        const std::size_t invalid = firstInvalidUtf8(bytes);
        if (invalid != std::string_view::npos) {
            std::uint64_t column = 1;
            // Bytes of the form 10xxxxxx continue a character and are not counted: after two
            // Cyrillic letters, 4 bytes, the bad byte is in column 3.
            for (std::size_t at = 0; at < invalid; ++at)
                column += (static_cast<unsigned char>(bytes[at]) & 0xC0) != 0x80;
            report_.add(
                Report::Severity::Error, line, column,
                Messages::tr("the file is not UTF-8 text from here on: is it in Windows-1251 "
                             "already?")
                    .toStdString());
            // finish then returns before readQuestion, so the lines gathered so far are not made
            // into a question.
            stopped_ = true;
            return;
        }
    }
    const std::string_view kept = trimmedText(bytes);
    // A line of blanks ends the question too. Several in a row change nothing, as readQuestion
    // returns at once when the block is empty.
    if (kept.empty()) {
        readQuestion();
        return;
    }
    if (block_.empty())
        firstLine_ = line;
    else
        block_ += '\n';
    // Taken after the line feed is added, so it is the place of this line's first byte; the entry
    // for the first line is 0.
    lineStarts_.push_back(block_.size());
    // A comment stands as a blank, so that the lines keep their places.
    if (kept.substr(0, 2) == "//")
        block_ += ' ';
    else
        block_ += kept;
}

void GiftReader::readQuestion() {
    if (block_.empty())
        return;
    const std::size_t size = block_.size();
    GiftText text(std::move(block_), lineStarts_, firstLine_);
    // The next question is likely as long, short ones at least.
    block_ = std::string();
    block_.reserve(std::min<std::size_t>(size, 4096));
    lineStarts_.clear();
    Span all = text.trim({0, text.size()});
    // A block of comments alone is nothing but blanks by now.
    if (all.empty())
        return;
    const std::uint64_t line = text.lineOf(all.begin);
    bool failed = false;
    // An error does not leave readQuestion by itself: some tests go on to collect further ones,
    // and failed stops the question later.
    const auto error = [&](std::uint64_t at, const std::string &message) {
        report_.error(at, message);
        failed = true;
    };
    const auto leftOut = [&](const QString &message) {
        report_.warning(line, message.toStdString());
    };

    if (text.view(all).substr(0, 10) == "$CATEGORY:") {
        report_.warning(
            line, Messages::tr("a category line: the quiz has no categories, and import skips "
                               "it")
                      .toStdString());
        const std::size_t lineEnd = text.find('\n', all);
        const Span rest = text.trim({lineEnd, all.end});
        if (lineEnd != all.end && !rest.empty())
            error(text.lineOf(rest.begin),
                  Messages::tr(
                      "a question right under the category line, with no blank line between: "
                      "Moodle reads it as part of the category's name and imports no question")
                      .toStdString());
        return;
    }

    if (text.view(all).substr(0, 2) == "::" && text.isMark(all.begin, ':') &&
        text.isMark(all.begin + 1, ':')) {
        // A single ":" in the title is passed over: in "::a:b:: Text?" the ":" at 3 has "b" after
        // it, the one at 5 has a ":" at 6, and the question starts after that.
        std::size_t close = text.find(':', {all.begin + 2, all.end});
        while (close + 1 < all.end && !text.isMark(close + 1, ':'))
            close = text.find(':', {close + 1, all.end});
        if (close + 1 >= all.end) {
            report_.warning(line,
                            Messages::tr("the title has no closing \"::\": Moodle reads the text "
                                         "after the \"::\" as the question")
                                .toStdString());
            all.begin += 2;
        } else {
            all = text.trim({close + 2, all.end});
        }
    }

    // Searched after the title is off, so braces in a title do not count. A missing brace gives
    // all.end, and the tests below tell the cases apart in turn.
    const std::size_t open = text.find('{', all);
    const std::size_t close = text.find('}', all);
    if (open == all.end && close == all.end) {
        leftOut(Messages::tr("Moodle imports this as %1, which the quiz cannot ask: left out")
                    .arg(typeName(GiftType::Description)));
        return;
    }
    if (close == all.end) {
        error(text.lineOf(open),
              Messages::tr("this \"{\" has no \"}\" to close the answers: Moodle stops "
                           "with a brace error (a blank line inside a question ends "
                           "it)")
                  .toStdString());
        return;
    }
    if (open == all.end || close < open) {
        error(text.lineOf(close),
              Messages::tr("a \"}\" with no \"{\" before it: Moodle stops with a brace "
                           "error; write \\} for a brace in the text")
                  .toStdString());
        return;
    }
    const Span after{close + 1, all.end};
    if (const std::size_t next = std::min(text.find('{', after), text.find('}', after));
        next != after.end) {
        if (text.find('\n', {close + 1, next}) < next && text.isMark(next, '{'))
            error(text.lineOf(next),
                  Messages::tr(
                      "two questions with no blank line between them: Moodle reads them as one, "
                      "with the second in its text")
                      .toStdString());
        else
            error(text.lineOf(next),
                  Messages::tr(
                      "a brace after the answers: Moodle takes only the first \"{...}\" as the "
                      "answers and shows the rest in the text; write \\{ and \\} for braces in "
                      "the text")
                      .toStdString());
        return;
    }
    if (!text.trim(after).empty())
        report_.warning(
            text.lineOf(text.trim(after).begin),
            Messages::tr("text after the answers: Moodle shows the question with \"_____\" "
                         "where the answers stand")
                .toStdString());

    Span answers = text.trim({open + 1, close});
    // The last "####" starts the general feedback.
    const std::string_view answerText = text.view(answers);
    // Most answers have no "####", which a forward search finds quicker.
    const bool general = answerText.find("####") != std::string_view::npos;
    // Goes back past a "####" that has an escaped "#" in it. At 0 the loop must be ended by hand,
    // as at - 1 would wrap to npos and rfind would begin again from the end.
    for (std::size_t at = general ? answerText.rfind("####") : std::string_view::npos;
         at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : answerText.rfind("####", at - 1)) {
        const std::size_t from = answers.begin + at;
        if (text.isMark(from, '#') && text.isMark(from + 1, '#') && text.isMark(from + 2, '#') &&
            text.isMark(from + 3, '#')) {
            report_.warning(text.lineOf(from),
                            Messages::tr("the general feedback after \"####\" is "
                                         "dropped: the quiz shows none")
                                .toStdString());
            answers = text.trim({answers.begin, from});
            break;
        }
    }

    // The question's format, which its answers take too; its text is taken last.
    const FormattedText question =
        withFormat(trimmedText(text.view({all.begin, std::min(open, all.begin + 16)})),
                   MoodleTextFormat::Moodle);

    // The type is judged after the general feedback is cut off, so a "~" or "->" in that text has
    // no say.
    const GiftType type = typeOf(text, answers);
    if (type != GiftType::MultipleChoice) {
        leftOut(Messages::tr("Moodle imports this as %1, which the quiz cannot ask: left out")
                    .arg(typeName(type)));
        return;
    }
    // A weight does not replace the "=" here: "{~%100%a ~b}" is left out by this test, before
    // weights are read.
    if (!text.holds('=', answers)) {
        leftOut(Messages::tr("no answer is marked right with \"=\": Moodle imports this as a "
                             "question with several right answers, which the quiz cannot ask: "
                             "left out"));
        return;
    }
    // A "=" may start an answer after a "~" or a blank; in "{=a=b ~c}" the second one is reported.
    // The loop starts one byte in, so at - 1 stays inside the answers.
    for (std::size_t at = text.find('=', {answers.begin + 1, answers.end}); at < answers.end;
         at = text.find('=', {at + 1, answers.end}))
        if (!text.isMark(at - 1, '~') && !isBlankByte(text.view({at - 1, at})[0]))
            error(text.lineOf(at),
                  Messages::tr(
                      "an \"=\" inside an answer: Moodle starts a right answer there; write \\= "
                      "for an \"=\" in the text")
                      .toStdString());
    if (failed)
        return;

    // Moodle's answers: each "~" ends one, each "=" starts one.
    std::vector<Span> spans;
    spans.reserve(8);
    std::size_t begin = answers.begin;
    std::size_t tilde = text.find('~', answers);
    std::size_t equals = text.find('=', answers);
    // For "=a ~b ~c" the marks at 0, 3 and 6 give an empty span, "=a ", "b " and "c". The "~" is
    // left out of its span, but the "=" stays in, to mark the right answer below.
    for (std::size_t at = std::min(tilde, equals); at < answers.end; at = std::min(tilde, equals)) {
        spans.push_back({begin, at});
        if (at == tilde) {
            begin = at + 1;
            tilde = text.find('~', {at + 1, answers.end});
        } else {
            begin = at;
            equals = text.find('=', {at + 1, answers.end});
        }
    }
    spans.push_back({begin, answers.end});
    // What stands before the first mark is dropped when it is blank. Empty spans further on stay
    // and count as answers.
    if (text.trim(spans.front()).empty())
        spans.erase(spans.begin());
    if (spans.size() < 2) {
        error(line,
              Messages::tr("a multiple-choice question needs 2 answers at least: Moodle stops "
                           "with an error")
                  .toStdString());
        return;
    }

    std::vector<GiftAnswer> read;
    read.reserve(spans.size());
    for (const Span &span : spans) {
        const Span answer = text.trim(span);
        GiftAnswer item{text.lineOf(answer.begin), false, false, 0, {}, false, false};
        Span body = answer;
        if (!body.empty() && text.isMark(body.begin, '=')) {
            item.right = true;
            ++body.begin;
            double percent;
            if (weightMark(text.view(body), percent) > 0)
                report_.warning(item.line,
                                Messages::tr("Moodle reads the \"%...%\" after \"=\" as part "
                                             "of the right answer's text")
                                    .toStdString());
        } else if (const std::size_t mark = weightMark(text.view(body), item.percent); mark > 0) {
            if (std::isnan(item.percent)) {
                error(item.line,
                      Messages::tr("Moodle cannot read this answer's weight and stops with an "
                                   "error")
                          .toStdString());
                return;
            }
            // The text is what follows the weight. "%100%" marks a right answer as "=" does, and
            // "%0%" leaves it wrong.
            body.begin += mark;
            item.weighted = true;
            item.right = item.percent == 100;
        }
        // The first unescaped "#" ends the answer. For "C#" the text is "C" with hashAtEnd set;
        // for "C#Good" it is "C" with feedback set.
        if (const std::size_t hash = text.find('#', body); hash != body.end) {
            const std::string_view feedback = trimmedText(text.view({hash + 1, body.end}));
            item.hashAtEnd = feedback.empty();
            item.feedback = !feedback.empty();
            body.end = hash;
        }
        item.text = withFormat(trimmedText(text.view(body)), question.format);
        read.push_back(std::move(item));
    }

    std::size_t right = 0;
    bool feedbackDropped = false;
    for (const GiftAnswer &answer : read) {
        // Weights of 0 and 100 are plain wrong and right; one "%50%" or "%-25%" drops the whole
        // question.
        if (answer.weighted && answer.percent != 100 && answer.percent != 0) {
            leftOut(Messages::tr("an answer weighs %1%: Moodle gives part of the mark for it, "
                                 "which the quiz cannot: left out")
                        .arg(answer.percent));
            return;
        }
        right += answer.right;
        if (answer.hashAtEnd)
            error(answer.line, Messages::tr("a \"#\" ends the answer \"%1\": Moodle reads what "
                                            "follows it as feedback; write \\# for a \"#\" in "
                                            "the text")
                                   .arg(qs(answer.text.text + "#"))
                                   .toStdString());
        else if (answer.feedback && !feedbackDropped) {
            report_.warning(answer.line,
                            Messages::tr("the feedback after \"#\" is dropped: the quiz "
                                         "shows none")
                                .toStdString());
            feedbackDropped = true;
        }
    }
    // There is at least one right answer: the "=" found above starts a span of its own.
    if (right > 1) {
        leftOut(Messages::tr("%1 answers are marked right: the quiz asks questions with one "
                             "right answer: left out")
                    .arg(right));
        return;
    }
    if (failed)
        return;

    BankQuestion bank;
    bank.answers.reserve(read.size());
    // The answers have their own copies by now, so the text can be taken. With it trimmed and no
    // brace after the answers, a last byte other than "}" means that text follows them: "Paris is
    // in {...} now" becomes "Paris is in _____ now".
    bank.text = {line, 0,
                 text.takeQuestionText({all.begin, open}, after, !text.isMark(all.end - 1, '}')),
                 question.format};
    std::string &questionText = bank.text.text;
    if (question.named)
        questionText.erase(0, questionText.find(']') + 1);
    // On blanks alone find_last_not_of gives npos, npos + 1 is 0, and the whole text goes.
    questionText.erase(std::min(questionText.size(), questionText.find_last_not_of(kBlanks) + 1));
    questionText.erase(0, std::min(questionText.size(), questionText.find_first_not_of(kBlanks)));
    for (GiftAnswer &answer : read)
        bank.answers.push_back(
            {{answer.line, 0, std::move(answer.text.text), answer.text.format}, answer.right});
    Question out;
    LostMarkup lost;
    const bool asked = askedQuestion(std::move(bank), report_, conversion_, out, lost);
    // Comes before the test of asked, so the loss is told even for a question that is not taken.
    if (lost.any())
        report_.warning(line,
                        Messages::tr("the question's formatting holds a picture, a table or a "
                                     "video, which plain text drops")
                            .toStdString());
    if (!asked)
        return;
    // finish looks at this count. out lives until this method returns, so a receiver that wants to
    // keep the question must copy it.
    ++taken_;
    take_(out);
}
