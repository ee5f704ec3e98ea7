/*
 * Maps the HTTP routes to calls on the lesson. Each handler passes answerWith() a prepare
 * function, which copies what it needs from the request and returns the work; the work goes to the
 * commit groups, and its Reply comes back to a function that logs it and writes it to the kept
 * responder. Limits and body checks come before the lesson is asked, while tokens and keys are
 * passed on for the lesson to judge. Errors leave as JSON with an "error" text.
 */
#include "HttpApi.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

#include <memory>

namespace {

using Method = QHttpServerRequest::Method;
using Status = QHttpServerResponder::StatusCode;

// A missing header or another scheme gives an empty string, which goes on to the lesson like any
// other token. "Bearer abc " gives "abc".
QString bearer(const QHttpServerRequest &request) {
    const QByteArray value = request.value(QByteArrayLiteral("Authorization"));
    const QByteArray prefix = QByteArrayLiteral("Bearer ");
    return value.startsWith(prefix) ? QString::fromLatin1(value.mid(prefix.size()).trimmed())
                                    : QString();
}

QString methodName(Method method) {
    switch (method) {
    case Method::Get:
        return QStringLiteral("GET");
    case Method::Post:
        return QStringLiteral("POST");
    default:
        return QStringLiteral("other");
    }
}

// The body stays empty, as writeReply() makes it from the refusal's text.
Reply refusedWith(Refusal refusal) { return Reply{refusal, refusalText(refusal).status, {}}; }

// no-store keeps caches from holding a reply, which may belong to one attempt or change with the
// next request.
void writeJson(QHttpServerResponder &responder, const QJsonObject &body, int status) {
    responder.write(QJsonDocument(body).toJson(QJsonDocument::Compact),
                    {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                     {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")}},
                    Status(status));
}

void writeReply(QHttpServerResponder &responder, const Reply &reply) {
    if (reply.refusal != Refusal::None)
        writeJson(responder,
                  QJsonObject{{"error", QString::fromUtf8(refusalText(reply.refusal).text)}},
                  reply.status);
    else
        writeJson(responder, reply.body, reply.status);
}

} // namespace

HttpApi::HttpApi(Lesson &lesson, CommitGroups &groups, Limits limits, Lesson::Clock clock,
                 Lesson::Log log)
    : lesson_(lesson), groups_(groups), clock_(std::move(clock)), log_(std::move(log)),
      newAttempts_(limits.newAttemptsPerAddress), attemptRequests_(limits.requestsPerAttempt) {
    using Request = const QHttpServerRequest &;
    // clang-format off
    server_.route("/api/v1/attempts",               Method::Post, [this](Request r, Responder &&w)             { newAttempt(r, std::move(w)); });
    // The router turns <arg> into the number, so a path with letters in that place does not match
    // and ends at the missing handler.
    server_.route("/api/v1/attempts/<arg>/question", Method::Get, [this](qint64 id, Request r, Responder &&w) { question(id, r, std::move(w)); });
    server_.route("/api/v1/attempts/<arg>/answers", Method::Post, [this](qint64 id, Request r, Responder &&w) { answer(id, r, std::move(w)); });
    server_.route("/api/v1/attempts/<arg>/picture",  Method::Get, [this](qint64 id, Request r, Responder &&w) { picture(id, r, std::move(w)); });
    server_.route("/api/v1/attempts/<arg>/result",   Method::Get, [this](qint64 id, Request r, Responder &&w) { result(id, r, std::move(w)); });
    server_.route("/api/v1/lesson",                  Method::Get, [this](Request r, Responder &&w)             { lessonList(r, std::move(w)); });
    server_.route("/api/v1/lesson/end",             Method::Post, [this](Request r, Responder &&w)             { lessonEnd(r, std::move(w)); });
    // clang-format on
    server_.setMissingHandler([](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        writeJson(responder, QJsonObject{{"error", QString::fromUtf8("Нет такого адреса.")}},
                  int(Status::NotFound));
    });
}

// Queued work and its reply functions hold this object. The body of a destructor runs before the
// members go, so log_, server_ and the limits still exist while the groups finish.
HttpApi::~HttpApi() { groups_.finish(); }

void HttpApi::answerWith(const QHttpServerRequest &request, qint64 attempt, Responder &&responder,
                         const Prepare &prepare,
                         std::function<void(Responder &, const Reply &)> sent,
                         CommitGroups::Kind kind) {
    // The responder outlives the handler: kept until the work's group is
    // committed; the connection may be gone by then.
    auto kept = std::make_shared<QHttpServerResponder>(std::move(responder));
    // Becomes null when the socket is destroyed, so the reply function can tell that the client
    // has gone.
    QPointer<QTcpSocket> socket(kept->socket());
    // The request is only valid during the handler, so the log's words are copied now. The path
    // leaves out any query.
    const QString asked = methodName(request.method()) + u' ' + request.url().path() + u' ';
    const QString from = QStringLiteral(" from ") + request.remoteAddress().toString();
    // Logs first, so that a request whose client has left is logged too. sent writes only
    // successful replies; a refusal is written as JSON on every route.
    const auto answer = [this, kept, socket, asked, from, sent](const Reply &reply) {
        log_(asked + QString::number(reply.status) + from);
        if (socket.isNull() || socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (sent && reply.refusal == Refusal::None)
            sent(*kept, reply);
        else
            writeReply(*kept, reply);
    };
    // The cheap checks come first: a request refused here is neither parsed nor queued.
    if (request.body().size() > RequestBody::kMaxBytes)
        return answer(refusedWith(Refusal::BodyTooLarge));
    // Counted for each attempt by its id; routes that have no attempt pass 0 and skip this.
    if (attempt > 0 && !attemptRequests_.allow(QString::number(attempt), clock_()))
        return answer(refusedWith(Refusal::TooManyRequests));
    // prepare() runs here, while the request is still valid, so the handlers' prepare functions
    // may capture by reference. The work they return runs later and must hold its own copies.
    groups_.submit(prepare(), &server_, answer, kind);
}

void HttpApi::newAttempt(const QHttpServerRequest &request, Responder &&responder) {
    const QString address = request.remoteAddress().toString();
    // Counted by address, as there is no attempt yet, and before the body is looked at, so a
    // malformed request uses up the allowance too. answerWith() is not reached on refusal, hence
    // the log line of its own.
    if (!newAttempts_.allow(address, clock_())) {
        log_(QStringLiteral("POST %1 429 from %2").arg(request.url().path(), address));
        return writeReply(responder, refusedWith(Refusal::TooManyAttempts));
    }
    answerWith(request, 0, std::move(responder), [&]() -> CommitGroups::Work {
        Refusal refusal = Refusal::None;
        const auto body = RequestBody::newAttempt(request.body(), refusal);
        // A bad body still becomes work, one that only returns the refusal, so that it is logged
        // and answered on the same way as other replies.
        if (!body)
            return [refusal] { return refusedWith(refusal); };
        return [this, body = *body, address] { return lesson_.begin(body, address); };
    });
}

void HttpApi::question(qint64 id, const QHttpServerRequest &request, Responder &&responder) {
    answerWith(request, id, std::move(responder), [&]() -> CommitGroups::Work {
        return [this, id, token = bearer(request)] { return lesson_.question(id, token); };
    });
}

void HttpApi::answer(qint64 id, const QHttpServerRequest &request, Responder &&responder) {
    // The body is parsed before the token is looked at, so a malformed answer is refused without
    // asking the lesson.
    answerWith(request, id, std::move(responder), [&]() -> CommitGroups::Work {
        Refusal refusal = Refusal::None;
        const auto body = RequestBody::answer(request.body(), refusal);
        if (!body)
            return [refusal] { return refusedWith(refusal); };
        return [this, id, token = bearer(request), body = *body] {
            return lesson_.answer(id, token, body);
        };
    });
}

void HttpApi::picture(qint64 id, const QHttpServerRequest &request, Responder &&responder) {
    // The path is the store thread's until the reply, then the HTTP thread's.
    auto path = std::make_shared<QString>();
    answerWith(
        request, id, std::move(responder),
        [&]() -> CommitGroups::Work {
            // The work and the sending function share path: the lesson gets it to fill in, and the
            // file is read only once the reply has come.
            return [this, id, token = bearer(request), path] {
                return lesson_.picture(id, token, *path);
            };
        },
        [path](Responder &responder, const Reply &) {
            QFile file(*path);
            // The file is opened only now, so one that cannot be read becomes a NoPicture refusal
            // in place of the picture.
            if (!file.open(QIODevice::ReadOnly))
                return writeReply(responder, refusedWith(Refusal::NoPicture));
            responder.write(
                file.readAll(),
                {{QByteArrayLiteral("Content-Type"), path->endsWith(QLatin1String(".png"))
                                                         ? QByteArrayLiteral("image/png")
                                                         : QByteArrayLiteral("image/jpeg")},
                 {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")}},
                Status::Ok);
        });
}

void HttpApi::result(qint64 id, const QHttpServerRequest &request, Responder &&responder) {
    answerWith(request, id, std::move(responder), [&]() -> CommitGroups::Work {
        return [this, id, token = bearer(request)] { return lesson_.result(id, token); };
    });
}

void HttpApi::lessonList(const QHttpServerRequest &request, Responder &&responder) {
    answerWith(
        request, 0, std::move(responder),
        [&]() -> CommitGroups::Work {
            // Here the bearer value is passed as a key for the whole lesson, not as the token of
            // one attempt, and the work is submitted as Kind::Alone.
            return [this, key = bearer(request)] { return lesson_.list(key); };
        },
        {}, CommitGroups::Kind::Alone);
}

void HttpApi::lessonEnd(const QHttpServerRequest &request, Responder &&responder) {
    answerWith(
        request, 0, std::move(responder),
        [&]() -> CommitGroups::Work {
            Refusal refusal = Refusal::None;
            // This request takes no data, so a body that does not pass as empty is refused before
            // the key is used, and the lesson goes on.
            if (!RequestBody::empty(request.body(), refusal))
                return [refusal] { return refusedWith(refusal); };
            return [this, key = bearer(request)] { return lesson_.endAll(key); };
        },
        {}, CommitGroups::Kind::Alone);
}
