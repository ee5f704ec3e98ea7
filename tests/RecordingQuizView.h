#pragma once

#include "core/QuizView.h"

#include <string>
#include <vector>

// The eight view elements kept as plain values, starting as the window shows
// them at program start. Emptying the options also clears the selection, as
// in the window.
class RecordingQuizView : public QuizView {
  public:
    RecordingQuizView();

    void setGroupCaption(std::string_view text) override { caption = text; }
    void clearOptions() override;
    void addOption(std::string_view text) override { options.emplace_back(text); }
    int selectedOption() const override { return selected; }
    void setMainButtonCaption(std::string_view text) override { button = text; }
    void setRightCountText(std::string_view text) override { right = text; }
    void setWrongCountText(std::string_view text) override { wrong = text; }
    void setGradeText(std::string_view text) override { grade = text; }
    void showResultsPanel() override {
        panelShown = true;
        ++resultsPanelShowings;
    }

    std::string caption;
    std::vector<std::string> options;
    int selected = -1;
    std::string button;
    std::string right = "0";
    std::string wrong = "0";
    std::string grade;
    bool panelShown = true;
    // The panel is shown from the start, so only this count tells whether the
    // flow showed it.
    int resultsPanelShowings = 0;
};
