#pragma once

#include "core/ServerLesson.h"

#include <QJsonArray>
#include <QObject>
#include <QProcess>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// One lesson on quiz-server: the program started on the folder, the lesson it
// announces, the list of attempts asked for once a second with the teacher's
// key over TLS pinned to the fingerprint announced, and the lesson's end.
class LessonServer : public QObject {
    Q_OBJECT

  public:
    explicit LessonServer(QObject *parent = nullptr);
    ~LessonServer() override;

    // quiz-server beside this program (installed), or in its build folder.
    static QString findProgram();
    // Starts PROGRAM FOLDER --listen 0.0.0.0:PORT (--data DATA when given);
    // started() or failed() follows.
    void start(const QString &program, const QString &folder, int port, const QString &data);
    // Closes every open attempt, then stops the server (SIGTERM); ended() follows.
    void end();
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    const ServerLesson &lesson() const { return lesson_; }

  signals:
    void started();
    void failed(const QString &message);
    // The lesson's attempts as the server lists them.
    void attempts(const QJsonArray &attempts);
    // The server did not answer the last request.
    void lost();
    void ended();

  private:
    void readOutput();
    void ask();
    QNetworkReply *send(const QByteArray &method, const QString &path);

    QProcess process_;
    QNetworkAccessManager *network_;
    QTimer poll_;
    QString data_;
    QString output_;
    QString errors_;
    ServerLesson lesson_;
    QByteArray teacherKey_;
    bool announced_ = false;
    bool asking_ = false;
    bool ending_ = false;
};
