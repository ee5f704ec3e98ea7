#pragma once

#include "core/StudentName.h"

#include <QDialog>

class LiveNotice;
class QLineEdit;

// Asks the student's name and class before a test: the name first and focused,
// both required, blanks trimmed, at most kMaxLength characters each. OK is
// always enabled: pressed with a field empty, it says which one beside the
// field and to a screen reader, and puts the focus there.
class NameDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kMaxLength = StudentName::kMaxLength;

    explicit NameDialog(QWidget *owner);

    QString student() const;
    QString className() const;

    void accept() override;

  private:
    QLineEdit *name_;
    QLineEdit *class_;
    LiveNotice *nameMissing_;
    LiveNotice *classMissing_;
};
