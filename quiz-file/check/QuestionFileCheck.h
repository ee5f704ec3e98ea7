#pragma once

#include "check/WindowTextCut.h"
#include "convert/BankFormat.h"
#include "core/QuizFlow.h"
#include "core/QuizView.h"

#include <cstdint>
#include <string>
#include <vector>

class Report;
class TextFile;
struct Question;

// What the quiz does with one question file, found by playing the file through
// the quiz's own flow and reader: each question as the quiz shows it, its
// answer graded on the option that the answer line means, then the lines the
// quiz never asks. Every finding goes to the report, each once.
class QuestionFileCheck : private QuizView {
  public:
    // Takes each question that the quiz asks and grades right.
    class QuestionSink {
      public:
        virtual ~QuestionSink() = default;
        virtual void take(const Question &question) = 0;
    };

    QuestionFileCheck(std::string fileName, QuizFlow::Subject subject, Report &report);

    // For export: the questions go to sink, and what the bank's format cannot
    // carry is an error rather than a warning.
    void exportTo(QuestionSink &sink, BankFormat format = BankFormat::Aiken) {
        sink_ = &sink;
        format_ = format;
    }

    // Plays the file through. 0 when it could be read to its end, else the
    // input/output code (as EInOutError has it) that stopped the check.
    int run();

    // The question count, once run.
    std::int32_t questionCount() const { return flow_.state().QuestionCount; }
    // The questions of the file that the quiz shows, once run: the count's (1
    // for a count below 1), but no more than the file holds; -1 when the quiz
    // stops at the count.
    std::int32_t askedQuestions() const { return asked_; }

  private:
    // What the flow is doing while it calls the view.
    enum class Step { Choosing, Asking, Finishing, ReadingOn };
    // Where the reads stood after the last read the view was told of.
    struct Mark {
        std::uint64_t line = 1;
        std::uint64_t cuts = 0;
    };
    // The line the flow has just read.
    struct Read {
        std::uint64_t line;
        bool cut; // a Ctrl-Z ended it
    };
    // The question on show.
    struct Notes {
        std::uint64_t line = 0;
        std::uint64_t options = 0;
        bool blank = true; // its text and options so far hold only blanks
        bool blankText = false;
        std::uint64_t start = 0; // the file's position where its read began
        bool ended = false;      // its end line has been read
        std::uint64_t endLine = 0;
        bool firstOptionIsEndLine = false;
        std::uint64_t positionAfterFirstOption = 0;
    };

    // What the rules' quick tests and the window's cut bound take of a line's
    // bytes, found once for all of them.
    struct LineBytes {
        bool ascii;  // no byte from 0x80: the file has given none so far
        bool common; // no byte from 0x80 to 0xBF (WindowTextCut::isCommonText())
    };

    // The rules on the text of a question, an option and an answer line.
    template <class Visit>
    bool captionRules(std::string_view text, LineBytes bytes, Visit &&visit) const;
    template <class Visit>
    bool optionRules(std::string_view text, LineBytes bytes, Visit &&visit) const;
    template <class Visit>
    bool answerRules(std::string_view text, LineBytes bytes, Visit &&visit) const;

    // The view, as the flow drives it.
    void setGroupCaption(std::string_view text) override;
    void clearOptions() override;
    void addOption(std::string_view text) override;
    int selectedOption() const override;
    void setMainButtonCaption(std::string_view) override;
    void setRightCountText(std::string_view) override;
    void setWrongCountText(std::string_view) override {}
    void setGradeText(std::string_view) override {}
    void showResultsPanel() override;

    const TextFile &file() const { return flow_.questionFile(); }
    Read take();
    LineBytes bytesOf(std::string_view text) const;
    bool wasAtEnd(const Read &read, std::string_view text) const;
    // Whether noteNonAscii() may find something in the text.
    bool mayNoteNonAscii(std::string_view text, LineBytes bytes) const;
    void press(Step step);
    bool playQuestions();
    void passQuietQuestions();
    void readOn();
    void closeQuestion();
    bool hasReadEndLine() const;
    void judgeCount(bool blankFile);
    void judgeOptionCount();
    void judgeAnswer();
    void noteCaption(const Read &read, std::string_view text, LineBytes bytes);
    void noteOption(const Read &read, std::string_view text, LineBytes bytes);
    void judgeEndLineOption(std::uint64_t line, std::string_view text);
    void judgeEmptyOption(std::uint64_t line, std::string_view text);
    void noteAnswer(const Read &read, const std::string &answer, LineBytes bytes);
    void noteUnaskedLine();
    void noteNonAscii(std::uint64_t line, std::string_view text);
    void noteCut(std::uint64_t line);
    void noteWidth(std::uint64_t line, std::string_view text, WindowTextCut::Place place);
    void judgeBlankText();
    // The command that writes the file in Windows-1251, and what to do with its copy.
    std::string recodeAdvice() const;
    void noteForAiken(std::uint64_t line, std::string_view text, bool isOption);
    void finish();
    // A warning, or an error when the text must go into an Aiken file.
    void blocker(std::uint64_t line, std::uint64_t column, const std::string &text);

    std::string fileName_;
    QuizFlow::Subject subject_;
    Report &report_;
    QuestionSink *sink_ = nullptr;
    BankFormat format_ = BankFormat::Aiken;
    QuizFlow flow_{*this};
    WindowTextCut cut_;

    Step step_ = Step::Choosing;
    Mark mark_;
    Notes question_;
    std::uint64_t countLine_ = 1;
    std::int32_t asked_ = -1;
    bool gradedRight_ = false;
    bool readingOn_ = false;
    std::uint64_t lastCutLine_ = 0;
    std::uint64_t utf8Line_ = 0;
    std::uint64_t utf8Column_ = 0;
    bool notUtf8_ = false;
    // The first option of a question whose text is blank, quoted.
    std::string firstOptionAfterBlank_;
    // The question on show, kept only for export.
    std::string text_;
    std::vector<std::string> options_;
};
