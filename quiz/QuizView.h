#pragma once

#include <string>

// The eight window elements through which the quiz flow reads and writes the
// window. Texts are single-byte Windows-1251 text; the window decodes them
// only where it shows them.
class QuizView {
public:
    virtual ~QuizView() = default;

    virtual void setGroupCaption(const std::string &text) = 0;
    virtual void clearOptions() = 0;
    virtual void addOption(const std::string &text) = 0;
    // The selected option's index, counting from 0; -1 when nothing is selected.
    virtual int selectedOption() const = 0;
    virtual void setMainButtonCaption(const std::string &text) = 0;
    virtual std::string rightCountText() const = 0;
    virtual void setRightCountText(const std::string &text) = 0;
    virtual void setWrongCountText(const std::string &text) = 0;
    virtual void setGradeText(const std::string &text) = 0;
    virtual void showResultsPanel() = 0;
};
