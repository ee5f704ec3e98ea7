#include "QuizFlow.h"

#include "CodePage.h"
#include "QuizView.h"

#include <QString>

#include <charconv>
#include <limits>

namespace {

struct Captions {
    std::string informatics = encodeCp1251(QString::fromUtf8("Далее>>"));
    std::string russian = encodeCp1251(QString::fromUtf8("Далее >>"));
    std::string next = encodeCp1251(QString::fromUtf8("Дальше  >>"));
    std::string done = encodeCp1251(QString::fromUtf8("ВСЕ!"));
};

// Made at the first subject choice, not at the program's start.
const Captions &captions() {
    static const Captions instance;
    return instance;
}

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Decimal text of a count: "-6", "0", "12".
class DecimalText {
  public:
    explicit DecimalText(std::int64_t value)
        : length_(static_cast<std::size_t>(
              std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_)) {}
    operator std::string_view() const { return {digits_, length_}; }

  private:
    char digits_[20];
    std::size_t length_;
};

// Whether text is exactly the decimal text of value: "2" for 2; never " 2", "02", "2 ".
// A one-digit number, as most options are, needs no formatting.
bool isDecimalTextOf(std::string_view text, std::int32_t value) {
    if (value >= 0 && value <= 9)
        return text.size() == 1 && text[0] == '0' + value;
    return text == std::string_view(DecimalText(value));
}

// Counts decimal text up by one in place: "9" -> "10", "129" -> "130".
void countUp(std::string &digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::int32_t clampToInt32(std::int64_t value) {
    if (value > kInt32Max)
        return kInt32Max;
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

QuizFlow::QuizFlow(QuizView &view) : view_(view) {}

void QuizFlow::chooseInformatics() { chooseSubject(Subject::Informatics, "1.dat"); }

void QuizFlow::chooseRussian() { chooseSubject(Subject::Russian, "02.dat"); }

void QuizFlow::chooseSubject(Subject subject, const std::string &fileName) {
    const bool informatics = subject == Subject::Informatics;
    file_.open(fileName);
    file_.check();
    const std::int32_t count = file_.readInteger();
    if (informatics)
        file_.skipLine();
    // After a bad count the count is 0, so no later press grades past it.
    state_.QuestionCount = file_.pendingCode() == 0 ? count : 0;
    file_.check();

    // A fresh quiz: numbering and the three texts start again.
    state_.QuestionNumber = 1;
    rightShown_ = 0;
    rightText_ = "0";
    view_.setRightCountText(rightText_);
    view_.setWrongCountText("0");
    view_.setGradeText("");

    view_.setMainButtonCaption(informatics ? captions().informatics : captions().russian);
    view_.clearOptions();
    readQuestion();
}

void QuizFlow::readQuestion() {
    // The lines go to the view as they lie in the file's buffer; LineText takes
    // the last one. A failed read has put its line into LineText already.
    std::string_view line = file_.nextLine(state_.LineText);
    file_.check();
    view_.setGroupCaption(line);
    // Up to the end line, or the end of the file when it has none; the first
    // line is an option whatever it holds.
    for (bool first = true;; first = false) {
        if (file_.atEnd())
            break;
        line = file_.nextLine(state_.LineText);
        file_.check();
        if (!first && isEndLine(line))
            break;
        view_.addOption(line);
    }
    TextFile::keepLine(state_.LineText, line);
    file_.check();
}

void QuizFlow::pressMainButton() {
    // Saturating: 2^31 presses are out of reach, but no count may overflow.
    if (state_.QuestionNumber < kInt32Max)
        ++state_.QuestionNumber;
    if (state_.QuestionNumber <= state_.QuestionCount) {
        gradeAnswer();
        view_.setMainButtonCaption(captions().next);
        view_.clearOptions();
        readQuestion();
        return;
    }
    view_.setMainButtonCaption(captions().done);
    gradeAnswer();
    view_.showResultsPanel();
    view_.setWrongCountText(DecimalText(std::int64_t{state_.QuestionCount} - rightShown_));
    state_.RightCount = rightShown_;
    state_.Percent =
        state_.QuestionCount > 0 ? std::int64_t{state_.RightCount} * 100 / state_.QuestionCount : 0;
    const char *grade = "2";
    if (state_.Percent >= 50)
        grade = "3";
    if (state_.Percent >= 74)
        grade = "4";
    if (state_.Percent >= 90)
        grade = "5";
    view_.setGradeText(grade);
    view_.clearOptions();
    view_.setGroupCaption("");
}

void QuizFlow::gradeAnswer() {
    file_.readLine(state_.AnswerText);
    file_.check();
    state_.ChosenNumber = clampToInt32(std::int64_t{view_.selectedOption()} + 1);
    if (isDecimalTextOf(state_.AnswerText, state_.ChosenNumber)) {
        if (rightShown_ < kInt32Max) {
            ++rightShown_;
            countUp(rightText_);
        }
        view_.setRightCountText(rightText_);
    }
}
