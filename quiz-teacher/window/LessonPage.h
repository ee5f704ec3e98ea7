#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <set>
#include <string>

class AttemptsModel;
class LessonRowsModel;
class LessonServer;
class QFileSystemWatcher;

namespace Ui {
class LessonPage;
}

// «Урок»: the lesson given by quiz-server on this folder (the address and the
// class code for the board, the line for the students' quiz.ini, and the
// students live), or for a folder test without the server, each result file
// that comes into the results folder as a row.
class LessonPage : public QWidget {
    Q_OBJECT

  public:
    explicit LessonPage(QWidget *parent = nullptr);
    ~LessonPage() override;

    Q_INVOKABLE void openFolder(const QString &folder);
    // The server program, and its --data folder (empty: the server's own
    // default); by default the quiz-server installed beside this program.
    void setServer(const QString &program, const QString &data);
    // Starts quiz-server on the folder; lessonStarted() or failed() follows.
    void startLesson();
    // Watches the results folder: the files there now are not shown, each that
    // comes later is. False when quiz.ini names no results folder.
    bool watchResults();
    // Ends the lesson: on the server every open attempt closed, then the
    // server stopped (lessonEnded() follows); or the watching stopped.
    void stop();
    bool isRunning() const { return watching_ || serving_; }
    const AttemptsModel &arrivals() const { return *arrivals_; }
    const LessonRowsModel &students() const { return *students_; }
    // What the board shows: the address, the class code, the quiz.ini line.
    QString boardAddress() const;
    QString boardCode() const;
    QString iniLine() const;
    QString stateText() const;

  signals:
    void arrived();
    void lessonStarted();
    void failed(const QString &message);
    void lessonEnded();

  private:
    void readArrivals();
    void showButtons();
    void showServing();

    std::unique_ptr<Ui::LessonPage> ui_;
    AttemptsModel *arrivals_;
    LessonRowsModel *students_;
    LessonServer *server_;
    QFileSystemWatcher *watcher_ = nullptr;
    QString program_;
    QString data_;
    QString folder_;
    QString results_;
    std::set<std::string> before_;
    bool watching_ = false;
    bool serving_ = false;
};
