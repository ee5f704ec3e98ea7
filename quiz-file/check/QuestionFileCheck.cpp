#include "check/QuestionFileCheck.h"

#include "Messages.h"
#include "Report.h"
#include "convert/Aiken.h"
#include "convert/BankWriting.h"
#include "convert/Question.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextFile.h"
#include "text/LineRules.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace {

// The group box is 447 pixels high for its option buttons, shared out evenly;
// a button lower than the group font's line (13 pixels) cuts its text.
constexpr std::uint64_t kButtonsHeight = 447;
constexpr std::uint64_t kLineHeight = 13;

bool isBlankStart(std::string_view text) { return text[0] == ' ' || text[0] == '\t'; }

// A question's text that makes it blank, as long as its options are blank too.
bool isBlankText(std::string_view text) {
    return text.empty() || (isBlankStart(text) && isBlank(text));
}

QString q(const std::string &text) { return QString::fromStdString(text); }

// "1 question", "3 questions".
QString questions(long long n) {
    return n == 1 ? Messages::tr("1 question")
                  : Messages::tr("%n questions", nullptr, static_cast<int>(n));
}
QString emptyQuestions(long long n) {
    return n == 1 ? Messages::tr("1 empty question")
                  : Messages::tr("%n empty questions", nullptr, static_cast<int>(n));
}
QString options(long long n) {
    return n == 1 ? Messages::tr("1 option")
                  : Messages::tr("%n options", nullptr, static_cast<int>(n));
}

// Where the count stands and what comes before it, read as the quiz reads it.
struct CountLine {
    int code = 0;
    std::uint64_t line = 1;
    bool byteOrderMark = false;
    bool utf16 = false;
    bool blankFile = true; // nothing but bytes 0 to 32 before the end or a Ctrl-Z
};

// The count's token starts at the first byte above 32, unless a Ctrl-Z or the
// end of the file comes first: its line is the first that holds such a byte.
CountLine readCountLine(const std::string &fileName) {
    CountLine count;
    TextFile file;
    file.open(fileName);
    std::string scratch;
    for (bool first = true; count.blankFile && !file.atEnd(); first = false) {
        const std::uint64_t cuts = file.linesCutByCtrlZ();
        count.line = file.lineNumber();
        const std::string_view line = file.nextLine(scratch);
        if (first) {
            count.byteOrderMark = line.substr(0, 3) == "\xEF\xBB\xBF";
            count.utf16 = line.substr(0, 2) == "\xFF\xFE" || line.substr(0, 2) == "\xFE\xFF";
        }
        for (char byte : line)
            if (static_cast<unsigned char>(byte) > 32)
                count.blankFile = false;
        if (file.linesCutByCtrlZ() != cuts)
            break;
    }
    count.code = file.pendingCode();
    return count;
}

} // namespace

QuestionFileCheck::QuestionFileCheck(std::string fileName, QuizFlow::Subject subject,
                                     Report &report)
    : fileName_(std::move(fileName)), subject_(subject), report_(report) {}

int QuestionFileCheck::run() {
    const CountLine count = readCountLine(fileName_);
    if (count.code != 0)
        return count.code;
    countLine_ = count.line;
    try {
        try {
            flow_.chooseSubject(subject_, fileName_);
        } catch (const EInOutError &error) {
            if (error.code() != 106)
                throw;
            if (count.utf16)
                report_.error(countLine_,
                              Messages::tr("the file is UTF-16 text (what Notepad calls "
                                           "\"Unicode\"), but the quiz reads Windows-1251: it "
                                           "stops at the question count with \"Invalid numeric "
                                           "input\"; %1")
                                  .arg(q(recodeAdvice()))
                                  .toStdString());
            else if (count.byteOrderMark)
                report_.error(countLine_,
                              Messages::tr("the file starts with a UTF-8 byte order mark, which "
                                           "the quiz reads as part of the question count: it "
                                           "stops with \"Invalid numeric input\"; to remove "
                                           "the mark, %1")
                                  .arg(q(recodeAdvice()))
                                  .toStdString());
            else
                report_.error(countLine_, Messages::tr("the question count is not a number: the "
                                                       "quiz stops with \"Invalid numeric input\"")
                                              .toStdString());
            return 0;
        }
        judgeCount(count.blankFile);
        if (playQuestions())
            readOn();
    } catch (const EInOutError &error) {
        return error.code();
    }
    finish();
    return 0;
}

// The rules on the text of a question, an option and an answer line, each
// with the quick test of the texts it may find something in, which nearly
// every line fails. A callback below passes a line by when all its rules'
// quick tests fail (and its read, question or export need no look), and its
// note...() function runs a rule only where the rule's quick test holds: a
// rule written into one of these lists is in the fast path too, so the fast
// path cannot skip it. passQuietQuestions() passes whole questions by the
// same lists. visit(quickTest, rule) is called for each rule, in order, until
// one returns true; the list returns whether one did.

template <class Visit>
inline bool QuestionFileCheck::captionRules(std::string_view text, LineBytes bytes,
                                            Visit &&visit) const {
    return visit(mayNoteNonAscii(text, bytes), &QuestionFileCheck::noteNonAscii);
}

template <class Visit>
inline bool QuestionFileCheck::optionRules(std::string_view text, LineBytes bytes,
                                           Visit &&visit) const {
    return visit(mayLookLikeEndLine(text), &QuestionFileCheck::judgeEndLineOption) ||
           visit(text.empty(), &QuestionFileCheck::judgeEmptyOption) ||
           visit(mayNoteNonAscii(text, bytes), &QuestionFileCheck::noteNonAscii);
}

template <class Visit>
inline bool QuestionFileCheck::answerRules(std::string_view text, LineBytes bytes,
                                           Visit &&visit) const {
    return visit(mayNoteNonAscii(text, bytes), &QuestionFileCheck::noteNonAscii);
}

namespace {

// For the fast path: whether any rule's quick test holds.
constexpr auto anyMayApply = [](bool quickTest, auto) { return quickTest; };

// For the note...() functions: runs each rule whose quick test holds on the line.
struct ApplyRules {
    QuestionFileCheck *check;
    std::uint64_t line;
    std::string_view text;

    template <class Rule> bool operator()(bool quickTest, Rule rule) const {
        if (quickTest)
            (check->*rule)(line, text);
        return false;
    }
};

} // namespace

// The notes of the reads. The flow calls the view for every line it reads:
// each of these callbacks makes the tests that nearly every line passes
// inline, with no call on that path, and hands anything else to a note...()
// function.

inline QuestionFileCheck::Read QuestionFileCheck::take() {
    const TextFile &f = file();
    const std::uint64_t cuts = f.linesCutByCtrlZ();
    const Read read{mark_.line, cuts != mark_.cuts};
    mark_ = {f.lineNumber(), cuts};
    return read;
}

// Free while the file has given no byte from 0x80 at all. Once a line has
// shown that the file is not UTF-8, noteNonAscii() looks only for byte 0x98,
// which a line of common text cannot hold.
inline bool QuestionFileCheck::mayNoteNonAscii(std::string_view text, LineBytes bytes) const {
    if (bytes.ascii)
        return false;
    return notUtf8_ ? !bytes.common : !isAscii(text);
}

inline QuestionFileCheck::LineBytes QuestionFileCheck::bytesOf(std::string_view text) const {
    const bool ascii = !file().hasTakenHighBytes();
    return {ascii, ascii || WindowTextCut::isCommonText(text)};
}

// A read at the end of the file gives an empty text, consumes no line end and
// cuts nothing; any other read that gives an empty text does one of these.
bool QuestionFileCheck::wasAtEnd(const Read &read, std::string_view text) const {
    return text.empty() && !read.cut && mark_.line == read.line;
}

void QuestionFileCheck::clearOptions() {
    if (step_ != Step::Choosing && step_ != Step::Asking)
        return;
    // The next read is the question's text.
    mark_ = {file().lineNumber(), file().linesCutByCtrlZ()};
    question_ = Notes{};
    question_.line = mark_.line;
    question_.start = file().position();
    if (sink_ != nullptr) {
        text_.clear();
        options_.clear();
    }
}

void QuestionFileCheck::setGroupCaption(std::string_view text) {
    if (step_ != Step::Choosing && step_ != Step::Asking)
        return;
    const Read read = take();
    const LineBytes bytes = bytesOf(text);
    question_.blank = isBlankText(text);
    question_.blankText = question_.blank;
    if (read.cut || step_ == Step::Choosing || sink_ != nullptr ||
        captionRules(text, bytes, anyMayApply))
        noteCaption(read, text, bytes);
    if (cut_.mayCut(text, WindowTextCut::Place::Caption, bytes.ascii, bytes.common))
        noteWidth(read.line, text, WindowTextCut::Place::Caption);
}

void QuestionFileCheck::addOption(std::string_view text) {
    const Read read = take();
    const LineBytes bytes = bytesOf(text);
    ++question_.options;
    if (read.cut || question_.blank || sink_ != nullptr || optionRules(text, bytes, anyMayApply))
        noteOption(read, text, bytes);
    if (cut_.mayCut(text, WindowTextCut::Place::Option, bytes.ascii, bytes.common))
        noteWidth(read.line, text, WindowTextCut::Place::Option);
}

int QuestionFileCheck::selectedOption() const {
    if (step_ != Step::Asking && step_ != Step::Finishing)
        return -1;
    const std::string &answer = flow_.state().AnswerText;
    const long long meant = answer.size() == 1 && answer[0] >= '0' && answer[0] <= '9'
                                ? answer[0] - '0'
                                : meantNumber(answer);
    return meant >= 1 && static_cast<std::uint64_t>(meant) <= question_.options
               ? static_cast<int>(meant - 1)
               : -1;
}

void QuestionFileCheck::setRightCountText(std::string_view) {
    if (step_ == Step::Asking || step_ == Step::Finishing)
        gradedRight_ = true;
}

void QuestionFileCheck::setMainButtonCaption(std::string_view) {
    // While asking, the answer has been graded when the button changes.
    if (step_ == Step::Asking)
        judgeAnswer();
}

void QuestionFileCheck::showResultsPanel() {
    if (step_ == Step::Finishing)
        judgeAnswer();
    else if (step_ == Step::ReadingOn)
        noteUnaskedLine();
}

void QuestionFileCheck::judgeAnswer() {
    const Read read = take();
    if (!question_.ended)
        return;
    // An answer "0" is graded right too, when no option is selected.
    gradedRight_ = gradedRight_ && flow_.state().ChosenNumber > 0;
    const std::string &answer = flow_.state().AnswerText;
    const LineBytes bytes = bytesOf(answer);
    if (!gradedRight_ || read.cut || sink_ != nullptr || answerRules(answer, bytes, anyMayApply))
        noteAnswer(read, answer, bytes);
}

void QuestionFileCheck::noteCaption(const Read &read, std::string_view text, LineBytes bytes) {
    if (read.cut)
        noteCut(read.line);
    if (step_ == Step::Choosing && subject_ == QuizFlow::Subject::Russian && isBlank(text)) {
        report_.error(countLine_,
                      Messages::tr("in \"02.dat\" the first question's text must follow the "
                                   "count on its line: the quiz shows an empty question and takes "
                                   "the next line as its first option")
                          .toStdString());
        question_.blankText = false;
    }
    captionRules(text, bytes, ApplyRules{this, read.line, text});

    if (sink_ != nullptr) {
        noteForAiken(read.line, text, false);
        text_ = text;
    }
}

void QuestionFileCheck::noteOption(const Read &read, std::string_view text, LineBytes bytes) {
    const std::uint64_t line = read.line;
    if (read.cut)
        noteCut(line);
    if (question_.blank && !isBlank(text))
        question_.blank = false;
    if (question_.options == 1 && question_.blankText)
        firstOptionAfterBlank_ = quotedText(text);
    optionRules(text, bytes, ApplyRules{this, line, text});

    if (sink_ != nullptr) {
        noteForAiken(line, text, true);
        options_.emplace_back(text);
    }
}

void QuestionFileCheck::judgeEndLineOption(std::uint64_t line, std::string_view text) {
    if (question_.options == 1 && QuizFlow::isEndLine(text)) {
        // Only then can the flow's last line be "otvet" without an end line.
        question_.firstOptionIsEndLine = true;
        question_.positionAfterFirstOption = file().position();
        blocker(line, 0,
                Messages::tr("\"otvet\" right after the question's text is taken as its first "
                             "option: the quiz reads on to the next \"otvet\"")
                    .toStdString());
    } else if (const EndLineLookAlike lookAlike = looksLikeEndLine(text);
               lookAlike != EndLineLookAlike::No) {
        blocker(line, 0, endLineLookAlikeText(lookAlike, text));
    }
}

void QuestionFileCheck::judgeEmptyOption(std::uint64_t line, std::string_view) {
    blocker(line, 0, Messages::tr("option %1 is empty").arg(question_.options).toStdString());
}

void QuestionFileCheck::noteAnswer(const Read &read, const std::string &answer, LineBytes bytes) {
    if (wasAtEnd(read, answer)) {
        report_.error(question_.endLine,
                      Messages::tr("the file ends after \"otvet\" without the answer line: the "
                                   "quiz grades this question wrong")
                          .toStdString());
        return;
    }
    if (read.cut)
        noteCut(read.line);
    answerRules(answer, bytes, ApplyRules{this, read.line, answer});
    const long long meant = meantNumber(answer);
    if (gradedRight_) {
        if (sink_ != nullptr && format_ == BankFormat::Aiken &&
            static_cast<std::uint64_t>(meant) > kAikenNameableOptions)
            report_.error(read.line,
                          Messages::tr("the right option is number %1, and Moodle names the "
                                       "right one in Aiken among the first %2 only")
                              .arg(meant)
                              .arg(kAikenNameableOptions)
                              .toStdString());
        else if (sink_ != nullptr)
            sink_->take(Question{std::move(text_), std::move(options_), static_cast<int>(meant)});
        return;
    }
    if (answer.empty())
        report_.error(read.line, Messages::tr("the answer line is empty: it must be the number "
                                              "of the right option, from 1 to %1")
                                     .arg(question_.options)
                                     .toStdString());
    else if (meant >= 1 && static_cast<std::uint64_t>(meant) <= question_.options)
        report_.error(read.line, Messages::tr("the answer %1 is never graded right: write it as "
                                              "\"%2\", with no blanks, sign or zeros")
                                     .arg(q(quotedText(answer)))
                                     .arg(meant)
                                     .toStdString());
    else
        report_.error(read.line, Messages::tr("the answer %1 must be the number of the right "
                                              "option, from 1 to %2")
                                     .arg(q(quotedText(answer)))
                                     .arg(question_.options)
                                     .toStdString());
}

// The run through the file.

void QuestionFileCheck::press(Step step) {
    step_ = step;
    gradedRight_ = false;
    flow_.pressMainButton();
}

void QuestionFileCheck::judgeCount(bool blankFile) {
    const std::int32_t count = flow_.state().QuestionCount;
    if (count > 0)
        return;
    if (blankFile)
        report_.error(1, Messages::tr("the file is empty: the quiz finds no question count and "
                                      "grades nothing")
                             .toStdString());
    else
        report_.error(countLine_,
                      Messages::tr("the question count is %1: the quiz grades no question")
                          .arg(count)
                          .toStdString());
}

// Asks every question up to the count, as the quiz does; false when the file
// has ended.
bool QuestionFileCheck::playQuestions() {
    for (;;) {
        closeQuestion();
        const QuizFlow::State &state = flow_.state();
        if (!question_.ended && question_.blank) {
            if (state.QuestionNumber <= state.QuestionCount) {
                const std::int32_t inFile = state.QuestionNumber - 1;
                report_.error(
                    countLine_,
                    Messages::tr("the count is %1, but the file has %2: the quiz adds %3, graded "
                                 "wrong")
                        .arg(state.QuestionCount)
                        .arg(questions(inFile))
                        .arg(emptyQuestions(std::int64_t{state.QuestionCount} - inFile))
                        .toStdString());
            }
            // A blank question counts as asked where its read began before the end.
            const bool readNothing =
                file().position() == question_.start && state.QuestionNumber > 1;
            asked_ = state.QuestionNumber - (readNothing ? 1 : 0);
            return false;
        }
        passQuietQuestions();
        const bool asking = state.QuestionNumber < state.QuestionCount;
        press(asking ? Step::Asking : Step::Finishing);
        if (!asking) {
            // On a count below 1 the quiz shows the first question.
            asked_ = std::max(1, state.QuestionCount);
            return true;
        }
    }
}

// The questions after the one showing that hold nothing for any rule, the
// answer line of each question before them included, are passed by the flow
// without its calls to the view: each line's rules and the window's cut bound
// are those the view's callbacks test, through the same lists, and a question
// whose text is blank or whose option count a rule judges is not passed. The
// notes are then those that the callbacks and closeQuestion() would have left
// of the last question passed.
void QuestionFileCheck::passQuietQuestions() {
    if (sink_ != nullptr || !question_.ended)
        return;
    std::uint64_t options = question_.options;
    std::uint64_t blockBytes = 0;
    const std::int32_t passed =
        flow_.pressPast([&](const std::string_view *lines, std::size_t count) -> std::int32_t {
            // The answer: one digit that names an option, graded right.
            const std::string_view answer = lines[0];
            if (answer.size() != 1 || answer[0] < '1' || answer[0] > '9')
                return 0;
            const std::int32_t meant = answer[0] - '0';
            if (static_cast<std::uint64_t>(meant) > options ||
                answerRules(answer, bytesOf(answer), anyMayApply))
                return 0;
            // The question: its text, its options, its end line.
            const std::size_t optionCount = count - 3;
            if (optionCount < 2 || optionCount > kAikenLetters)
                return 0;
            const std::string_view text = lines[1];
            const LineBytes textBytes = bytesOf(text);
            if (isBlankText(text) || captionRules(text, textBytes, anyMayApply) ||
                cut_.mayCut(text, WindowTextCut::Place::Caption, textBytes.ascii, textBytes.common))
                return 0;
            for (std::size_t i = 2; i + 1 < count; ++i) {
                const LineBytes bytes = bytesOf(lines[i]);
                if (optionRules(lines[i], bytes, anyMayApply) ||
                    cut_.mayCut(lines[i], WindowTextCut::Place::Option, bytes.ascii, bytes.common))
                    return 0;
            }
            options = optionCount;
            // The end line's line feed follows it, or its CR LF.
            const std::string_view endLine = lines[count - 1];
            const char *const after = endLine.data() + endLine.size();
            blockBytes = static_cast<std::uint64_t>(after + (*after == '\r' ? 2 : 1) - text.data());
            return meant;
        });
    if (passed == 0)
        return;
    mark_ = {file().lineNumber(), file().linesCutByCtrlZ()};
    question_ = Notes{};
    question_.blank = false;
    question_.blankText = false;
    question_.options = options;
    question_.endLine = mark_.line - 1;
    question_.line = question_.endLine - options - 1;
    question_.start = file().position() - blockBytes;
    question_.ended = true;
}

void QuestionFileCheck::closeQuestion() {
    judgeBlankText();
    if (hasReadEndLine()) {
        const Read read = take();
        question_.ended = true;
        question_.endLine = read.line;
        if (read.cut)
            noteCut(read.line);
        if (question_.options == 1 || question_.options > kAikenLetters)
            judgeOptionCount();
    } else if (!question_.blank) {
        report_.error(question_.line,
                      Messages::tr("this question has no \"otvet\" line before the end of the "
                                   "file: the quiz shows every line after it as an option and "
                                   "grades it wrong")
                          .toStdString());
    }
}

// The flow keeps the last line it read: the end line, or the last option (or
// the question's text) where the file ended first. Only a first option can be
// "otvet" too; then the position after it tells.
bool QuestionFileCheck::hasReadEndLine() const {
    if (!QuizFlow::isEndLine(flow_.state().LineText) || question_.options == 0)
        return false;
    if (question_.options > 1 || !question_.firstOptionIsEndLine)
        return true;
    return file().position() != question_.positionAfterFirstOption;
}

void QuestionFileCheck::judgeOptionCount() {
    const std::uint64_t count = question_.options;
    if (count == 1) {
        blocker(question_.line, 0, Messages::tr("this question has only one option").toStdString());
        return;
    }
    const QString has = options(static_cast<long long>(count));
    if (count > kButtonsHeight)
        report_.warning(question_.line,
                        Messages::tr("this question has %1: the quiz makes its option buttons 0 "
                                     "pixels high, and none can be seen")
                            .arg(has)
                            .toStdString());
    else if (kButtonsHeight / count < kLineHeight)
        report_.warning(question_.line,
                        Messages::tr("this question has %1: the quiz makes each option button %2 "
                                     "pixels high, lower than a line of text (13)")
                            .arg(has)
                            .arg(kButtonsHeight / count)
                            .toStdString());
}

void QuestionFileCheck::readOn() {
    step_ = Step::ReadingOn;
    readingOn_ = true;
    while (readingOn_)
        flow_.pressMainButton();
}

void QuestionFileCheck::noteUnaskedLine() {
    const Read read = take();
    if (wasAtEnd(read, flow_.state().AnswerText)) {
        readingOn_ = false;
    } else if (!isBlank(flow_.state().AnswerText)) {
        report_.warning(read.line, Messages::tr("the count is %1, so the quiz never asks this "
                                                "question or any after it")
                                       .arg(flow_.state().QuestionCount)
                                       .toStdString());
        readingOn_ = false;
    }
}

// The rules on every line read.

void QuestionFileCheck::noteCut(std::uint64_t line) {
    if (line == lastCutLine_)
        return;
    lastCutLine_ = line;
    report_.warning(line, Messages::tr("a Ctrl-Z byte ends this line: the quiz does not read the "
                                       "rest of it")
                              .toStdString());
}

void QuestionFileCheck::noteNonAscii(std::uint64_t line, std::string_view text) {
    // Once a line is not UTF-8 the file is not, and where a line is UTF-8 no
    // longer counts: only a byte 0x98 in a line that is not UTF-8 is left to find.
    const std::size_t at = text.find('\x98');
    if (notUtf8_ && at == std::string_view::npos)
        return;
    if (firstInvalidUtf8(text) == std::string_view::npos) {
        if (utf8Line_ == 0) {
            utf8Line_ = line;
            std::size_t column = 0;
            while (static_cast<unsigned char>(text[column]) < 0x80)
                ++column;
            utf8Column_ = column + 1;
        }
        return;
    }
    notUtf8_ = true;
    if (at != std::string_view::npos)
        blocker(line, at + 1,
                Messages::tr("byte 0x98 is no character in Windows-1251: the quiz shows a "
                             "replacement mark")
                    .toStdString());
}

void QuestionFileCheck::noteForAiken(std::uint64_t line, std::string_view text, bool isOption) {
    if (format_ != BankFormat::Aiken) {
        if (const auto refusal = bankRefusal(format_, text, isOption))
            report_.add(Report::Severity::Error, line, refusal->column, refusal->text);
        return;
    }
    const std::string_view trimmed = trimAikenBlanks(text);
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        report_.add(Report::Severity::Error, line, nul + 1,
                    Messages::tr("a NUL byte, which the quiz shows as a box and an Aiken file "
                                 "cannot hold")
                        .toStdString());
    if (isOption) {
        if (!text.empty() && trimmed.empty())
            report_.error(line, Messages::tr("this option holds only blanks, which the Aiken "
                                             "format drops")
                                    .toStdString());
        return;
    }
    if (isTooShortForAiken(trimmed))
        report_.error(line, Messages::tr("the question's text must be 2 characters long at least "
                                         "in the Aiken format")
                                .toStdString());
    else if (isAikenOptionLine(trimmed))
        report_.error(line, Messages::tr("the question's text would be read as an option in the "
                                         "Aiken format")
                                .toStdString());
    else if (isAikenAnswerLine(trimmed))
        report_.error(line, Messages::tr("the question's text would be read as the answer in the "
                                         "Aiken format")
                                .toStdString());
}

void QuestionFileCheck::blocker(std::uint64_t line, std::uint64_t column, const std::string &text) {
    report_.add(sink_ != nullptr ? Report::Severity::Error : Report::Severity::Warning, line,
                column, text);
}

std::string QuestionFileCheck::recodeAdvice() const {
    const std::string copy = fileName_ + ".new";
    return Messages::tr("write it in Windows-1251 with \"quiz-file recode %1 %2\" and put %3 in "
                        "its place")
        .arg(q(shellWord(fileName_)), q(shellWord(copy)), q(copy))
        .toStdString();
}

// A question whose text is blank, but which is not the empty end of the file.
void QuestionFileCheck::judgeBlankText() {
    if (!question_.blankText || question_.blank)
        return;
    report_.error(question_.line,
                  Messages::tr("the question's line is empty: the quiz shows an empty question, "
                               "with the next line %1 as its first option and every option one "
                               "place further down, so the answer's number means another option")
                      .arg(q(firstOptionAfterBlank_))
                      .toStdString());
}

void QuestionFileCheck::noteWidth(std::uint64_t line, std::string_view text,
                                  WindowTextCut::Place place) {
    const auto shown = cut_.shownCharacters(text, place);
    if (!shown)
        return;
    const std::size_t tail = std::min<std::size_t>(*shown, 20);
    std::string end = quotedText(text.substr(*shown - tail, tail));
    if (tail < *shown)
        end.insert(1, "...");
    const QString message =
        place == WindowTextCut::Place::Caption
            ? Messages::tr("the window cuts this question at its edge with the standard font "
                           "settings, 96 dpi: it shows %1 of its %2 characters, up to %3")
            : Messages::tr("the window cuts this option at its edge with the standard font "
                           "settings, 96 dpi: it shows %1 of its %2 characters, up to %3");
    report_.warning(line, message.arg(*shown).arg(text.size()).arg(q(end)).toStdString());
}

void QuestionFileCheck::finish() {
    if (utf8Line_ == 0 || notUtf8_)
        return;
    report_.add(Report::Severity::Error, utf8Line_, utf8Column_,
                Messages::tr("the file is UTF-8 text, but the quiz reads Windows-1251 and shows "
                             "this garbled: %1")
                    .arg(q(recodeAdvice()))
                    .toStdString());
}
