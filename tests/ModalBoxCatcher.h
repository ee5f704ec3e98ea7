#pragma once

#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <vector>

// What one message box showed.
struct CaughtBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttonCount;
    bool applicationModal;
    const QWidget *owner;
    QRect frame;
};

// Catches the message boxes that the code under test shows: while it lives, a
// timer finds each modal box, records it and presses its OK button.
class ModalBoxCatcher : public QObject {
  public:
    ModalBoxCatcher();

    const std::vector<CaughtBox> &boxes() const { return boxes_; }

  private:
    void poll();

    QTimer timer_;
    std::vector<CaughtBox> boxes_;
};
