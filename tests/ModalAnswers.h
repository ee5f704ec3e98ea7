#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Answers the modal windows that come up, in turn: while it lives, a timer
// hands each new one to the next answer. Those left over count as not come.
class ModalAnswers : public QObject {
  public:
    using Answer = std::function<void(QWidget *)>;
    explicit ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == last_ || given_ == answers_.size())
                return;
            last_ = modal;
            titles_.push_back(modal->objectName());
            answers_[given_++](modal);
        });
        timer_.start(5);
    }
    std::size_t given() const { return given_; }
    const QStringList &names() const { return titles_; }

  private:
    QTimer timer_;
    std::vector<Answer> answers_;
    std::size_t given_ = 0;
    QPointer<QWidget> last_;
    QStringList titles_;
};

// Presses the button of that caption in the window.
ModalAnswers::Answer pressButton(const char *caption);
// Fills the name dialog's name and class and accepts it.
ModalAnswers::Answer giveName(const char *student, const char *className);
void cancel(QWidget *modal);
