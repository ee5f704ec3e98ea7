#pragma once

#include "core/QuizFlow.h"

#include <QDialog>

#include <vector>

// The questions answered wrong after a test, each with the student's answer and
// the right one, in a list that a screen reader reads item by item.
class ReviewWindow : public QDialog {
    Q_OBJECT

  public:
    ReviewWindow(const std::vector<QuizFlow::AskedQuestion> &questions, QWidget *owner);

    // The list's text for one question answered wrong (Windows-1251 texts decoded).
    static QString itemText(const QuizFlow::AskedQuestion &question);
};
