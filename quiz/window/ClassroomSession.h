#pragma once

#include "core/AttemptJournal.h"
#include "core/AttemptRecord.h"
#include "core/AttemptTally.h"
#include "core/QuestionOrder.h"
#include "core/QuizFlow.h"
#include "core/QuizIni.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class LiveNotice;
class ServerSession;
class QMessageBox;
class QuestionPicture;
class QWidget;

// The quiz in a folder with a quiz.ini: the student's name, the question order,
// the time limit, the result file and the review, around the flow; the
// pictures of questions in any folder. Without quiz.ini each handler is the
// flow's own, unchanged.
class ClassroomSession : public QObject {
    Q_OBJECT

  public:
    // window: the quiz's main window, which owns every window this opens;
    // photograph: the control whose place a question's picture takes;
    // mainButton: the control after which the picture stops Tab; notice: the
    // line that tells of the time running out and up.
    ClassroomSession(QWidget &window, QuizFlow &flow, QWidget *photograph, QWidget *mainButton,
                     LiveNotice *notice);
    ~ClassroomSession() override;

    // caption: the subject's menu caption, for the result file.
    void chooseSubject(QuizFlow::Subject subject, const QString &caption);
    void pressMainButton();
    // The window is closing: a test under way ends, and its result is saved.
    void windowClosing();
    // Whether the student agrees to end the test under way (always, when none
    // is): asked before the window closes or another subject starts.
    bool confirmEnd();
    // The program is ending without the window (a signal, the display gone):
    // a test under way ends as closed, and its result is written without a
    // question to the student, into the results folder or else kept in the
    // journal for the next start.
    void endWithoutAsking();
    // The program is ending by exit() from inside the event loop (the display
    // gone), when Qt's own data may already be gone: a test under way is
    // written as it was kept at the last answer, marked closed.
    void endAtExit();

    // Delivers the attempts that an earlier run of the quiz on this computer
    // could not, killed mid-test: each to its results folder, as "killed".
    static void deliverLeftovers();
    // From now on SIGTERM, SIGHUP and SIGINT, and the end of the program when
    // the display goes, first end the test of the session that lives then.
    static void endTestsOnExit();

    bool isTestRunning() const;

    // The quiz-server whose test the quiz takes, given on the command line:
    // over a quiz.ini's. Empty: the folder's own.
    static void useServer(const QString &address);

    // The times left, latest first, at which a limit of limitMs tells the time
    // running out: a minute and half a minute, each in the second half of the
    // time, or half the time when neither is.
    //   noticeTimes(1200000) -> {60000, 30000}; noticeTimes(60000) -> {30000}
    static std::vector<qint64> noticeTimes(qint64 limitMs);
    QuestionPicture &picture() { return *picture_; }

  private:
    // Reads quiz.ini and checks the results folder; false, after an error box
    // that says why, when the test cannot start.
    bool prepare();
    void begin(QuizFlow::Subject subject, const QString &caption, const QString &fileName,
               const QString &student, const QString &className);
    // The test as the attempts are counted for it.
    AttemptTally::Test attemptsTest(const QString &fileName, const QString &student) const;
    void tick();
    void finish(AttemptRecord::End end);
    void save();
    void keepInJournal();
    void updateTitle();
    void showPicture();
    QString resultsFolder() const;
    // The server's session, made at the first subject choice that finds an
    // address; false, after an error box, when the address is wrong.
    bool findServer();

    QWidget &window_;
    QuizFlow &flow_;
    QuestionPicture *picture_;
    QString baseTitle_;
    ClassroomSettings settings_;
    std::unique_ptr<QuestionOrder> order_;
    AttemptRecord record_;
    std::unique_ptr<AttemptJournal> journal_; // while the attempt is not in its results folder
    std::string closedResult_;                // the result file as it stands, ended as closed
    bool running_ = false;
    int attemptNumber_ = 0; // from 1, among those that `attempts` allows
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 limitMs_ = 0;
    std::vector<qint64> noticesAtMs_; // the times left still to tell, latest first
    LiveNotice *notice_;
    QPointer<QMessageBox> confirmation_;
    std::unique_ptr<ServerSession> server_;
};
