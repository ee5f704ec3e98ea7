#pragma once

#include "platform/core/TextFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class QuestionOrder;
class QuizView;

// The quiz from subject choice to grade, on the question file and the eight
// view elements. Errors of the question file leave the operations as
// EInOutError; what was done before the error stays done.
class QuizFlow {
  public:
    struct State {
        std::int32_t QuestionCount = 0;
        std::int32_t QuestionNumber = 0;
        std::int32_t ChosenNumber = 0;
        std::int32_t RightCount = 0;
        // 64 bits: answers graded after the last question can take the right
        // count past the question count, and Percent past 32 bits.
        std::int64_t Percent = 0;
        std::string LineText;
        std::string AnswerText;
    };

    // The two subjects, each with the layout of its file's first line.
    enum class Subject {
        Informatics, // "1.dat": the rest of the count's line is skipped
        Russian,     // "02.dat": the rest of the count's line is the first question
    };

    // The line that ends a question's options.
    static constexpr std::string_view kEndLine = "otvet";
    // Byte for byte, with no trimming: "otvet " and "Otvet" are options. Of a
    // fixed length, so that the compiler compares it in place.
    static bool isEndLine(std::string_view text) {
        return text.size() == kEndLine.size() &&
               std::memcmp(text.data(), kEndLine.data(), kEndLine.size()) == 0;
    }

    // A question as an attempt in a question order asks it. Texts are
    // Windows-1251, as in the file; option numbers count from 1, as the file's
    // answer line does.
    struct AskedQuestion {
        std::int32_t number = 0; // its place in the file
        std::string text;
        std::vector<std::string> options; // in the order shown
        std::vector<std::int32_t> order;  // their numbers in the file, in that order
        std::string answerText;           // the file's answer line
        bool answered = false;
        std::int32_t chosen = 0; // the number of the option chosen, 0 when none
        bool right = false;
        // The number that the answer line names, 0 when it names no option:
        // the option that grades right.
        std::int32_t rightOption() const;
    };

    explicit QuizFlow(QuizView &view);

    // With an order, a subject choice reads the whole file at once (so that any
    // error of the file shows before the first question) and asks its questions
    // in that order, each graded by the chosen option's number in the file;
    // with none (the start), the file is read as the questions are asked.
    // The order must outlive the attempts that use it.
    void useOrder(const QuestionOrder *order) { order_ = order; }
    // Ends an attempt in an order before its last answer, as a hand-in when
    // the time is up: the option selected on the question showing is its
    // answer, the questions not answered count as wrong, and the results show.
    void endEarly();
    // Ends an attempt in an order that is given up (the window closed, another
    // subject chosen): its question leaves the view, no press answers anything
    // until the next subject choice, and no results show.
    void closeAttempt();
    // Whether the results are showing.
    bool isOver() const { return over_; }
    // The number in the file of the question showing, 0 when none is.
    std::int32_t shownQuestionNumber() const;
    // The questions of an attempt in an order, in the order asked.
    const std::vector<AskedQuestion> &askedQuestions() const { return asked_; }

    // For a view that chooses, on each question, the option its answer line
    // names, and that needs no call for a question that holds nothing for it
    // (a checker): presses on, as pressMainButton() would while the count
    // lasts, through the questions whose lines lie whole in the file's
    // buffer, without calling the view but for the right count, once at the
    // end. take(lines, count) is given the
    // answer line of the question showing and the next question's lines, its
    // text first and its end line last; it returns the number (from 1) of the
    // option the view would have chosen on the question showing, or 0 to stop
    // before these lines. Returns how many presses it made.
    template <class Take> std::int32_t pressPast(Take &&take);

    void chooseInformatics(); // N4Click: "1.dat"
    void chooseRussian();     // N5Click: "02.dat"
    void pressMainButton();   // BitBtn1Click
    // The subject choice on a question file of another name or folder, for
    // tools that show what the quiz does with a file.
    void chooseSubject(Subject subject, const std::string &fileName);

    // An attempt asked and graded elsewhere (by a quiz-server), which the view
    // shows as it shows an attempt in an order. Texts are Windows-1251.
    // The question at place (from 1) of the subject's attempt: the fresh
    // counts and the subject's caption at the first place, "next" after it.
    void showQuestionFromElsewhere(Subject subject, std::int32_t place, std::string_view text,
                                   const std::vector<std::string> &options);
    // The results given: right and wrong counts and the grade ("" for none);
    // review, the questions answered wrong, for the review window.
    void showResultsFromElsewhere(std::int32_t right, std::int32_t wrong, std::string_view grade,
                                  std::vector<AskedQuestion> review);
    // The chosen option's position among those shown, from 1; 0 when none is.
    std::int32_t chosenPosition() const;

    const State &state() const { return state_; }
    const TextFile &questionFile() const { return file_; }

    // The grade for a percentage of right answers: "2" to "5".
    static const char *gradeFor(std::int64_t percent);
    // The percentage of right answers that the results show, rounded down;
    // 0 of no questions.
    static std::int64_t percentOf(std::int64_t right, std::int64_t questions);

  private:
    // What pressMainButton() does while asking, on lines that pressPast()
    // has been given: the answer graded on chosen, the next question read.
    void passQuestion(std::string_view answer, std::int32_t chosen, std::string_view endLine);
    void readQuestion(QuizView &into);
    void gradeAnswer();
    void readAllQuestions();
    void showAsked();
    void pressInOrder();
    void takeAnswer();
    void countRight();
    void countRightUnshown();
    void showRightCount();
    void showResults();

    const QuestionOrder *order_ = nullptr;
    std::vector<AskedQuestion> asked_;
    std::size_t current_ = 0; // the question of asked_ showing
    bool over_ = false;

    QuizView &view_;
    TextFile file_;
    State state_;
    // What the right-answer count shows, as a number and as its text: counted
    // up as answers are graded, taken into RightCount at the results.
    std::int32_t rightShown_ = 0;
    std::string rightText_ = "0";
};

template <class Take> std::int32_t QuizFlow::pressPast(Take &&take) {
    if (order_ != nullptr || over_ || !file_.isOpen())
        return 0;
    constexpr std::size_t kRoom = 64;
    std::string_view lines[kRoom];
    std::int32_t presses = 0;
    for (;;) {
        const std::size_t peeked = file_.peekLines(lines, kRoom);
        std::size_t used = 0;
        bool stopped = false;
        // A block: the answer line, the question's text, its first option
        // (whatever it holds), more options up to the end line.
        while (state_.QuestionNumber < state_.QuestionCount) {
            std::size_t end = used + 3;
            while (end < peeked && !isEndLine(lines[end]))
                ++end;
            if (end >= peeked)
                break;
            const std::int32_t chosen = take(lines + used, end + 1 - used);
            if (chosen <= 0) {
                stopped = true;
                break;
            }
            passQuestion(lines[used], chosen, lines[end]);
            ++presses;
            used = end + 1;
        }
        file_.takePeekedLines(used);
        if (stopped || used == 0 || peeked < kRoom ||
            state_.QuestionNumber >= state_.QuestionCount) {
            if (presses > 0)
                showRightCount();
            return presses;
        }
    }
}
