#pragma once

#include <QLineEdit>

// A single-line edit box of unlimited length. Its whole text is selected when the
// focus enters it by the keyboard; Enter and Escape do nothing in it.
class TEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit TEdit(QWidget *parent);
};
