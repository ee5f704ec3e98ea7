#pragma once

#include "core/StudentName.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks the student's name and class before a test: the name first and focused,
// both required, blanks trimmed, at most kMaxLength characters each; OK by Enter
// once both are given.
class NameDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kMaxLength = StudentName::kMaxLength;

    explicit NameDialog(QWidget *owner);

    QString student() const;
    QString className() const;

  private:
    void updateOk();

    QLineEdit *name_;
    QLineEdit *class_;
    QPushButton *ok_;
};
