#pragma once

#include "client/SavedAttempts.h"
#include "client/ServerAttempt.h"
#include "core/QuizFlow.h"
#include "core/ServerAddress.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class LiveNotice;
class QuestionPicture;
class QTemporaryDir;
class QWidget;

// The quiz's window on a quiz-server's test: the class code with the name,
// each question as the server asks it, the student's answer sent and
// confirmed before the next question, the server's time in the title, its
// grade and review as the classroom mode shows them. Nothing of the test is
// read from the local folder.
class ServerSession : public QObject {
    Q_OBJECT

  public:
    // picture: where a question's picture shows, as in the classroom mode.
    ServerSession(QWidget &window, QuizFlow &flow, LiveNotice *notice, QuestionPicture &picture,
                  const ServerAddress &address);
    ~ServerSession() override;

    // The student's name, class and code, then the server's attempt: a new one,
    // or the one begun earlier on this computer under this name, if the
    // student chooses to continue it.
    void chooseSubject(QuizFlow::Subject subject);
    // The answer chosen, sent; the press is not taken while one is on its way.
    void pressMainButton();
    // Whether a question is showing (the attempt goes on at the server).
    bool isTestRunning() const { return running_; }
    // The window is closing: the attempt stays open at the server, to be
    // continued from this computer.
    void windowClosing();

  private:
    void start(const QString &code, const QString &className);
    void showQuestion(const ServerAttempt::Question &question);
    void showResult(const ServerAttempt::Result &result);
    void showFailure(ServerAttempt::Failure failure, const QString &words);
    void tick();
    void updateTitle();
    // The question's picture shown from a file of this user's own, or none.
    void showPicture(const ServerAttempt::Question &question);

    QWidget &window_;
    QuizFlow &flow_;
    LiveNotice *notice_;
    QuestionPicture &picture_;
    std::unique_ptr<QTemporaryDir> pictures_; // the pictures received, for this user only
    ServerAddress address_;
    std::unique_ptr<ServerAttempt> attempt_;
    QuizFlow::Subject subject_ = QuizFlow::Subject::Informatics;
    SavedAttempts::Key key_;
    QString baseTitle_;
    bool running_ = false;
    bool lost_ = false;
    bool timeUpAsked_ = false;
    int place_ = 0;
    QTimer timer_;
    bool timed_ = false;
    QDeadlineTimer deadline_;
    std::vector<qint64> noticesAtMs_;
};
