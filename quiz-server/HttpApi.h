#pragma once

#include "server/CommitGroups.h"
#include "server/Lesson.h"
#include "server/RateLimiter.h"

#include <QHttpServer>

#include <functional>

class QHttpServerRequest;
class QHttpServerResponder;

// The protocol's routes over QHttpServer: each handler reads the request on
// the HTTP thread, hands the lesson's work to the store's thread and answers
// once that work's group is committed; the rules are the lesson's.
class HttpApi {
  public:
    struct Limits {
        int newAttemptsPerAddress = 10; // a second
        int requestsPerAttempt = 30;    // a second
    };

    // The lesson's calls are all made through groups.
    HttpApi(Lesson &lesson, CommitGroups &groups, Limits limits, Lesson::Clock clock,
            Lesson::Log log);
    // Commits the work still queued before the lesson goes.
    ~HttpApi();

    QHttpServer &server() { return server_; }

  private:
    using Responder = QHttpServerResponder;
    // Made on the HTTP thread once the request passed the limits; done on the store's.
    using Prepare = std::function<CommitGroups::Work()>;

    void newAttempt(const QHttpServerRequest &request, Responder &&responder);
    void question(qint64 id, const QHttpServerRequest &request, Responder &&responder);
    void answer(qint64 id, const QHttpServerRequest &request, Responder &&responder);
    void picture(qint64 id, const QHttpServerRequest &request, Responder &&responder);
    void result(qint64 id, const QHttpServerRequest &request, Responder &&responder);
    void lessonList(const QHttpServerRequest &request, Responder &&responder);
    void lessonEnd(const QHttpServerRequest &request, Responder &&responder);

    // Answers with the reply of prepare's work, or the refusal of a request
    // that the limits or the body's size refuse first; a store that fails is
    // a 503. sent, where given, answers a reply without refusal instead.
    void answerWith(const QHttpServerRequest &request, qint64 attempt, Responder &&responder,
                    const Prepare &prepare,
                    std::function<void(Responder &, const Reply &)> sent = {},
                    CommitGroups::Kind kind = CommitGroups::Kind::InGroup);

    Lesson &lesson_;
    CommitGroups &groups_;
    Lesson::Clock clock_;
    Lesson::Log log_;
    RateLimiter newAttempts_;
    RateLimiter attemptRequests_;
    QHttpServer server_;
};
