#pragma once

#include "server/Lesson.h"
#include "server/RateLimiter.h"

#include <QHttpServer>
#include <QHttpServerResponse>

#include <functional>

class QHttpServerRequest;

// The protocol's routes over QHttpServer: each handler reads the request,
// asks the lesson and answers; the rules are the lesson's.
class HttpApi {
  public:
    struct Limits {
        int newAttemptsPerAddress = 10; // a second
        int requestsPerAttempt = 30;    // a second
    };

    HttpApi(Lesson &lesson, Limits limits, Lesson::Clock clock, Lesson::Log log);

    QHttpServer &server() { return server_; }

  private:
    QHttpServerResponse newAttempt(const QHttpServerRequest &request);
    QHttpServerResponse question(qint64 id, const QHttpServerRequest &request);
    QHttpServerResponse answer(qint64 id, const QHttpServerRequest &request);
    QHttpServerResponse picture(qint64 id, const QHttpServerRequest &request);
    QHttpServerResponse result(qint64 id, const QHttpServerRequest &request);
    QHttpServerResponse lessonList(const QHttpServerRequest &request);
    QHttpServerResponse lessonEnd(const QHttpServerRequest &request);

    // The reply of work, or the refusal of a request that the limits or the
    // body's size refuse first; a store that fails is a 503.
    QHttpServerResponse answerWith(const QHttpServerRequest &request, qint64 attempt,
                                   const std::function<Reply()> &work);
    static QHttpServerResponse response(const Reply &reply);

    Lesson &lesson_;
    Lesson::Clock clock_;
    Lesson::Log log_;
    RateLimiter newAttempts_;
    RateLimiter attemptRequests_;
    QHttpServer server_;
};
