#pragma once

#include "TextFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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

    explicit QuizFlow(QuizView &view);

    void chooseInformatics(); // N4Click: "1.dat"
    void chooseRussian();     // N5Click: "02.dat"
    void pressMainButton();   // BitBtn1Click
    // The subject choice on a question file of another name or folder, for
    // tools that show what the quiz does with a file.
    void chooseSubject(Subject subject, const std::string &fileName);

    const State &state() const { return state_; }
    const TextFile &questionFile() const { return file_; }

  private:
    void readQuestion();
    void gradeAnswer();

    QuizView &view_;
    TextFile file_;
    State state_;
    // What the right-answer count shows, as a number and as its text: counted
    // up as answers are graded, taken into RightCount at the results.
    std::int32_t rightShown_ = 0;
    std::string rightText_ = "0";
};
