#pragma once

#include "core/StudentName.h"

#include <QDialog>

class LiveNotice;
class QLineEdit;

// Asks the student's name and class before a test: the name first and focused,
// both required, blanks trimmed, at most kMaxLength characters each. OK is
// always enabled: pressed with a field empty, it says which one beside the
// field and to a screen reader, and puts the focus there. For a test on a
// quiz-server it asks the class code too, which the teacher tells the class.
class NameDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kMaxLength = StudentName::kMaxLength;

    explicit NameDialog(QWidget *owner, bool askCode = false);

    QString student() const;
    QString className() const;
    QString classCode() const;

    void accept() override;

  private:
    QLineEdit *name_;
    QLineEdit *class_;
    QLineEdit *code_ = nullptr;
    LiveNotice *nameMissing_;
    LiveNotice *classMissing_;
    LiveNotice *codeMissing_ = nullptr;
};
