#pragma once

#include "core/QuizFlow.h"

#include <QDialog>

#include <vector>

class QListWidget;

// The questions answered wrong after a test, each with the student's answer and
// the right one, in a list that a screen reader reads item by item. The entries
// go in the order the questions were asked, each numbered by its place in that
// order; the window's size follows its font, within the screen. Once the window
// has the keyboard, its first entry has the focus, and a reader says it.
class ReviewWindow : public QDialog {
    Q_OBJECT

  public:
    ReviewWindow(const std::vector<QuizFlow::AskedQuestion> &questions, QWidget *owner);

    // The list's text for one question answered wrong (Windows-1251 texts
    // decoded); place: the question's place in the order asked, from 1.
    static QString itemText(const QuizFlow::AskedQuestion &question, std::size_t place);

  protected:
    bool event(QEvent *event) override;

  private:
    void focusFirstEntry();

    QListWidget *list_;
    bool entryFocused_ = false;
};
