#pragma once

#include <string_view>

// The eight window elements through which the quiz flow reads and writes the
// window. Texts are single-byte Windows-1251 text; the window decodes them
// only where it shows them. A setter's text is valid during the call only.
class QuizView {
  public:
    virtual ~QuizView() = default;

    virtual void setGroupCaption(std::string_view text) = 0;
    virtual void clearOptions() = 0;
    virtual void addOption(std::string_view text) = 0;
    // The selected option's index, counting from 0; -1 when nothing is selected.
    virtual int selectedOption() const = 0;
    virtual void setMainButtonCaption(std::string_view text) = 0;
    virtual void setRightCountText(std::string_view text) = 0;
    virtual void setWrongCountText(std::string_view text) = 0;
    virtual void setGradeText(std::string_view text) = 0;
    virtual void showResultsPanel() = 0;
};
