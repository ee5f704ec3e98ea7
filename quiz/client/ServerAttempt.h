#pragma once

#include "client/ServerClient.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One student's attempt on a quiz-server, from its beginning (or its
// continuation after the quiz was restarted) to its result: each request of
// the protocol in turn, each reply told by a signal. The server asks, times
// and grades; this only carries the student's answers, one at a time, and
// takes the next step only once the server has confirmed the last.
class ServerAttempt : public QObject {
    Q_OBJECT

  public:
    struct Question {
        int place = 0; // from 1
        int of = 0;
        QString text;
        QStringList options; // in the order shown
        std::optional<qint64> secondsLeft;
        QByteArray picture;  // the image's bytes, empty when it has none
        QString pictureType; // "image/jpeg", "image/png"
    };
    struct WrongAnswer {
        int place = 0; // in the attempt, from 1
        QString text;
        QString chosen; // empty: none chosen
        QString right;  // empty: the question file names none
    };
    struct Result {
        int right = 0;
        int wrong = 0;
        QString grade; // empty for an attempt closed by the teacher
        QString end;   // "finished", "time", "closed"
        std::optional<std::vector<WrongAnswer>> review;
    };
    enum class Failure {
        NoServer,         // no reply from the address
        WrongCertificate, // the server is not the one whose fingerprint was given
        Refused,          // the server said no: its words in the signal
    };

    ServerAttempt(const ServerAddress &address, QObject *parent = nullptr);

    // POST attempts, then the first question.
    void begin(const QString &subject, const QString &code, const QString &student,
               const QString &className);
    // An attempt begun earlier: its question, or its result once it has ended.
    void resume(qint64 id, const QString &token);
    // The answer to the question at place: option from 1, 0 for none; then the
    // next question or the result.
    void answer(int place, int option);
    // The result, asked when the time shown is up: the server ends the attempt.
    void askResult();

    // Whether a request is on its way: a press meanwhile is not an answer.
    bool isBusy() const { return busy_; }
    qint64 id() const { return id_; }
    const QString &token() const { return token_; }

  signals:
    void begun(qint64 id, const QString &token);
    void questionArrived(const ServerAttempt::Question &question);
    void resultArrived(const ServerAttempt::Result &result);
    void failed(ServerAttempt::Failure failure, const QString &serverWords);
    void connectionLost(bool lost);

  private:
    void askQuestion();
    // The question's picture, then the question told; told without it when
    // the picture does not come.
    void askPicture(const Question &question);
    // Tells a failure and returns true when the reply is not a success.
    bool failedOn(const ServerClient::Reply &reply);
    QString path(const char *leaf) const;

    ServerClient client_;
    qint64 id_ = 0;
    QString token_;
    bool busy_ = false;
    int resultTries_ = 0;
};
