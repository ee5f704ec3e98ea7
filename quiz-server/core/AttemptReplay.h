#pragma once

#include "core/QuestionOrder.h"
#include "core/QuizFlow.h"
#include "core/QuizView.h"

#include <QString>

#include <vector>

// An attempt played again through the quiz's own flow: the file read in the
// attempt's order, then each stored answer pressed as the window presses it,
// so that the server asks, grades and records exactly as the classroom mode.
class AttemptReplay : private QuizView {
  public:
    // Throws EInOutError when the file cannot be read.
    AttemptReplay(const QString &path, QuizFlow::Subject subject, QuestionOrder::Rules rules,
                  std::uint64_t seed);
    AttemptReplay(const AttemptReplay &) = delete;
    AttemptReplay &operator=(const AttemptReplay &) = delete;

    // Answers the question showing with the shown option's position (from 1;
    // 0 for none).
    void answer(int option);
    void answerAll(const std::vector<int> &options);
    // Ends before the last answer: the questions left count as wrong.
    void endEarly() { flow_.endEarly(); }

    const QuizFlow &flow() const { return flow_; }
    const std::vector<QuizFlow::AskedQuestion> &questions() const { return flow_.askedQuestions(); }

  private:
    void setGroupCaption(std::string_view) override {}
    void clearOptions() override {}
    void addOption(std::string_view) override {}
    int selectedOption() const override { return selected_; }
    void setMainButtonCaption(std::string_view) override {}
    void setRightCountText(std::string_view) override {}
    void setWrongCountText(std::string_view) override {}
    void setGradeText(std::string_view) override {}
    void showResultsPanel() override {}

    QuestionOrder order_;
    QuizFlow flow_;
    int selected_ = -1;
};
