#include "core/QuizFlow.h"

#include "core/QuestionOrder.h"
#include "core/QuizView.h"
#include "platform/core/CodePage.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <iterator>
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

// The caption and the options of a question as the file gives them.
class QuestionCollector : public QuizView {
  public:
    void setGroupCaption(std::string_view text) override { caption.assign(text); }
    void clearOptions() override {}
    void addOption(std::string_view text) override { options.emplace_back(text); }
    int selectedOption() const override { return -1; }
    void setMainButtonCaption(std::string_view) override {}
    void setRightCountText(std::string_view) override {}
    void setWrongCountText(std::string_view) override {}
    void setGradeText(std::string_view) override {}
    void showResultsPanel() override {}

    std::string caption;
    std::vector<std::string> options;
};

} // namespace

std::int32_t QuizFlow::AskedQuestion::rightOption() const {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (isDecimalTextOf(answerText, std::int32_t(i + 1)))
            return std::int32_t(i + 1);
    return 0;
}

const char *QuizFlow::gradeFor(std::int64_t percent) {
    const char *grade = "2";
    if (percent >= 50)
        grade = "3";
    if (percent >= 74)
        grade = "4";
    if (percent >= 90)
        grade = "5";
    return grade;
}

std::int64_t QuizFlow::percentOf(std::int64_t right, std::int64_t questions) {
    return questions > 0 ? right * 100 / questions : 0;
}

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

    over_ = false;
    asked_.clear();
    current_ = 0;
    if (order_ != nullptr)
        readAllQuestions();

    view_.setMainButtonCaption(informatics ? captions().informatics : captions().russian);
    view_.clearOptions();
    if (order_ != nullptr)
        showAsked();
    else
        readQuestion(view_);
}

void QuizFlow::readAllQuestions() {
    // What the quiz would ask: the count's questions, or the one it shows on a
    // count below 1; but no more than the file holds, so that a count far past
    // its end asks no empty questions.
    std::vector<AskedQuestion> file;
    std::vector<std::int32_t> optionCounts;
    const std::int32_t count = std::max(state_.QuestionCount, std::int32_t{1});
    QuestionCollector question;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0 && file_.atEnd())
            break;
        file_.check();
        // One collector for all: its options' vector keeps its room, and each
        // question's options go to a vector of their own size.
        question.options.clear();
        readQuestion(question);
        AskedQuestion asked;
        asked.number = i + 1;
        asked.text = std::move(question.caption);
        asked.options.assign(std::make_move_iterator(question.options.begin()),
                             std::make_move_iterator(question.options.end()));
        file_.readLine(asked.answerText);
        file_.check();
        optionCounts.push_back(std::int32_t(asked.options.size()));
        file.push_back(std::move(asked));
    }
    // The plan takes each question once and each of its options once: they
    // are moved, not copied.
    const std::vector<PlannedQuestion> plan = order_->arrange(optionCounts);
    asked_.reserve(plan.size());
    // The options of most questions take their places through a few texts on
    // the stack, the others through a vector of their own.
    constexpr std::size_t kFewOptions = 16;
    std::string few[kFewOptions];
    std::vector<std::string> many;
    for (const PlannedQuestion &planned : plan) {
        asked_.push_back(std::move(file[std::size_t(planned.index)]));
        AskedQuestion &asked = asked_.back();
        const std::size_t options = planned.optionOrder.size();
        std::string *const shown =
            options <= kFewOptions ? few : (many.resize(options), many.data());
        asked.order.reserve(options);
        for (std::size_t i = 0; i < options; ++i) {
            const std::int32_t option = planned.optionOrder[i];
            shown[i] = std::move(asked.options[std::size_t(option)]);
            asked.order.push_back(option + 1);
        }
        std::move(shown, shown + options, asked.options.begin());
    }
    state_.QuestionCount = std::int32_t(asked_.size());
}

void QuizFlow::showAsked() {
    const AskedQuestion &question = asked_[current_];
    view_.setGroupCaption(question.text);
    for (const std::string &option : question.options)
        view_.addOption(option);
}

std::int32_t QuizFlow::shownQuestionNumber() const {
    if (over_ || !file_.isOpen())
        return 0;
    if (order_ != nullptr)
        return current_ < asked_.size() ? asked_[current_].number : 0;
    return state_.QuestionNumber;
}

void QuizFlow::readQuestion(QuizView &into) {
    // The lines go to the view as they lie in the file's buffer; LineText takes
    // the last one. A failed read has put its line into LineText already.
    std::string_view line = file_.nextLine(state_.LineText);
    file_.check();
    into.setGroupCaption(line);
    // Up to the end line, or the end of the file when it has none; the first
    // line is an option whatever it holds.
    for (bool first = true;; first = false) {
        if (file_.atEnd())
            break;
        line = file_.nextLine(state_.LineText);
        file_.check();
        if (!first && isEndLine(line))
            break;
        into.addOption(line);
    }
    TextFile::keepLine(state_.LineText, line);
    file_.check();
}

void QuizFlow::pressMainButton() {
    if (order_ != nullptr && !asked_.empty()) {
        pressInOrder();
        return;
    }
    // Saturating: 2^31 presses are out of reach, but no count may overflow.
    if (state_.QuestionNumber < kInt32Max)
        ++state_.QuestionNumber;
    if (state_.QuestionNumber <= state_.QuestionCount) {
        gradeAnswer();
        view_.setMainButtonCaption(captions().next);
        view_.clearOptions();
        readQuestion(view_);
        return;
    }
    view_.setMainButtonCaption(captions().done);
    gradeAnswer();
    showResults();
}

void QuizFlow::pressInOrder() {
    if (over_)
        return;
    takeAnswer();
    ++state_.QuestionNumber;
    if (++current_ < asked_.size()) {
        view_.setMainButtonCaption(captions().next);
        view_.clearOptions();
        showAsked();
        return;
    }
    view_.setMainButtonCaption(captions().done);
    showResults();
}

void QuizFlow::takeAnswer() {
    AskedQuestion &question = asked_[current_];
    const int selected = view_.selectedOption();
    question.answered = true;
    question.chosen = selected >= 0 && std::size_t(selected) < question.order.size()
                          ? question.order[selected]
                          : 0;
    question.right = question.chosen > 0 && isDecimalTextOf(question.answerText, question.chosen);
    state_.ChosenNumber = question.chosen;
    state_.AnswerText = question.answerText;
    if (question.right)
        countRight();
}

void QuizFlow::endEarly() {
    if (order_ == nullptr || asked_.empty() || over_)
        return;
    if (current_ < asked_.size() && view_.selectedOption() >= 0)
        takeAnswer();
    view_.setMainButtonCaption(captions().done);
    showResults();
}

void QuizFlow::closeAttempt() {
    if (order_ == nullptr || asked_.empty() || over_)
        return;
    over_ = true;
    view_.clearOptions();
    view_.setGroupCaption("");
    view_.setRightCountText("0");
    view_.setWrongCountText("0");
    view_.setGradeText("");
    view_.setMainButtonCaption(captions().done);
}

void QuizFlow::showQuestionFromElsewhere(Subject subject, std::int32_t place, std::string_view text,
                                         const std::vector<std::string> &options) {
    if (file_.isOpen())
        file_.close();
    order_ = nullptr;
    if (place <= 1 || over_) {
        state_ = State();
        rightShown_ = 0;
        rightText_ = "0";
        view_.setRightCountText(rightText_);
        view_.setWrongCountText("0");
        view_.setGradeText("");
        over_ = false;
    }
    state_.QuestionNumber = place;
    asked_.clear();
    current_ = 0;
    if (place <= 1)
        view_.setMainButtonCaption(subject == Subject::Informatics ? captions().informatics
                                                                   : captions().russian);
    else
        view_.setMainButtonCaption(captions().next);
    view_.clearOptions();
    view_.setGroupCaption(text);
    for (const std::string &option : options)
        view_.addOption(option);
}

std::int32_t QuizFlow::chosenPosition() const { return view_.selectedOption() + 1; }

void QuizFlow::showResultsFromElsewhere(std::int32_t right, std::int32_t wrong,
                                        std::string_view grade, std::vector<AskedQuestion> review) {
    over_ = true;
    asked_ = std::move(review);
    state_.QuestionCount = right + wrong;
    state_.RightCount = right;
    state_.Percent = percentOf(right, state_.QuestionCount);
    view_.setMainButtonCaption(captions().done);
    view_.showResultsPanel();
    view_.setRightCountText(DecimalText(right));
    view_.setWrongCountText(DecimalText(wrong));
    view_.setGradeText(grade);
    view_.clearOptions();
    view_.setGroupCaption("");
}

void QuizFlow::showResults() {
    over_ = true;
    view_.showResultsPanel();
    view_.setWrongCountText(DecimalText(std::int64_t{state_.QuestionCount} - rightShown_));
    state_.RightCount = rightShown_;
    state_.Percent = percentOf(state_.RightCount, state_.QuestionCount);
    view_.setGradeText(gradeFor(state_.Percent));
    view_.clearOptions();
    view_.setGroupCaption("");
}

void QuizFlow::gradeAnswer() {
    file_.readLine(state_.AnswerText);
    file_.check();
    state_.ChosenNumber = clampToInt32(std::int64_t{view_.selectedOption()} + 1);
    if (isDecimalTextOf(state_.AnswerText, state_.ChosenNumber))
        countRight();
}

void QuizFlow::countRight() {
    countRightUnshown();
    showRightCount();
}

void QuizFlow::showRightCount() { view_.setRightCountText(rightText_); }

void QuizFlow::countRightUnshown() {
    if (rightShown_ < kInt32Max) {
        ++rightShown_;
        countUp(rightText_);
    }
}

void QuizFlow::passQuestion(std::string_view answer, std::int32_t chosen,
                            std::string_view endLine) {
    ++state_.QuestionNumber;
    TextFile::keepLine(state_.AnswerText, answer);
    state_.ChosenNumber = chosen;
    if (isDecimalTextOf(state_.AnswerText, chosen))
        countRightUnshown();
    TextFile::keepLine(state_.LineText, endLine);
}
