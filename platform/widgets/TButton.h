#pragma once

#include <QPushButton>

#include <functional>

// A push button. A mouse click, or Enter or Space while it has the focus, runs
// its OnClick handler under the application's error handler; the arrow keys
// move the focus to the next or previous control of its parent.
class TButton : public QPushButton {
    Q_OBJECT

  public:
    explicit TButton(QWidget *parent);

    void setOnClick(std::function<void()> handler);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    std::function<void()> onClick_;
};
