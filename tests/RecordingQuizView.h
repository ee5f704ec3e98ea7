#pragma once

#include "QuizView.h"

#include <string>
#include <vector>

// The eight view elements kept as plain values, starting as the window shows
// them at program start. Emptying the options also clears the selection, as
// in the window.
class RecordingQuizView : public QuizView {
  public:
    RecordingQuizView();

    void setGroupCaption(const std::string &text) override { caption = text; }
    void clearOptions() override;
    void addOption(const std::string &text) override { options.push_back(text); }
    int selectedOption() const override { return selected; }
    void setMainButtonCaption(const std::string &text) override { button = text; }
    std::string rightCountText() const override { return right; }
    void setRightCountText(const std::string &text) override { right = text; }
    void setWrongCountText(const std::string &text) override { wrong = text; }
    void setGradeText(const std::string &text) override { grade = text; }
    void showResultsPanel() override { panelShown = true; }

    std::string caption;
    std::vector<std::string> options;
    int selected = -1;
    std::string button;
    std::string right = "0";
    std::string wrong = "0";
    std::string grade;
    bool panelShown = true;
};
