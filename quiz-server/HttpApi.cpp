#include "HttpApi.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>

namespace {

using Method = QHttpServerRequest::Method;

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

Reply refusedWith(Refusal refusal) { return Reply{refusal, refusalText(refusal).status, {}}; }

} // namespace

HttpApi::HttpApi(Lesson &lesson, Limits limits, Lesson::Clock clock, Lesson::Log log)
    : lesson_(lesson), clock_(std::move(clock)), log_(std::move(log)),
      newAttempts_(limits.newAttemptsPerAddress), attemptRequests_(limits.requestsPerAttempt) {
    // clang-format off
    server_.route("/api/v1/attempts",               Method::Post, [this](const QHttpServerRequest &r)             { return newAttempt(r); });
    server_.route("/api/v1/attempts/<arg>/question", Method::Get, [this](qint64 id, const QHttpServerRequest &r) { return question(id, r); });
    server_.route("/api/v1/attempts/<arg>/answers", Method::Post, [this](qint64 id, const QHttpServerRequest &r) { return answer(id, r); });
    server_.route("/api/v1/attempts/<arg>/picture",  Method::Get, [this](qint64 id, const QHttpServerRequest &r) { return picture(id, r); });
    server_.route("/api/v1/attempts/<arg>/result",   Method::Get, [this](qint64 id, const QHttpServerRequest &r) { return result(id, r); });
    server_.route("/api/v1/lesson",                  Method::Get, [this](const QHttpServerRequest &r)             { return lessonList(r); });
    server_.route("/api/v1/lesson/end",             Method::Post, [this](const QHttpServerRequest &r)             { return lessonEnd(r); });
    // clang-format on
    server_.setMissingHandler([](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        const QJsonObject error{{"error", QString::fromUtf8("Нет такого адреса.")}};
        responder.write(QJsonDocument(error).toJson(QJsonDocument::Compact), "application/json",
                        QHttpServerResponder::StatusCode::NotFound);
    });
    server_.afterRequest([this](QHttpServerResponse &&response, const QHttpServerRequest &request) {
        log_(QStringLiteral("%1 %2 %3 from %4")
                 .arg(methodName(request.method()), request.url().path())
                 .arg(int(response.statusCode()))
                 .arg(request.remoteAddress().toString()));
        response.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
        return std::move(response);
    });
}

QHttpServerResponse HttpApi::response(const Reply &reply) {
    const auto status = QHttpServerResponse::StatusCode(reply.status);
    if (reply.refusal != Refusal::None)
        return QHttpServerResponse(
            QJsonObject{{"error", QString::fromUtf8(refusalText(reply.refusal).text)}}, status);
    return QHttpServerResponse(reply.body, status);
}

QHttpServerResponse HttpApi::answerWith(const QHttpServerRequest &request, qint64 attempt,
                                        const std::function<Reply()> &work) {
    if (request.body().size() > RequestBody::kMaxBytes)
        return response(refusedWith(Refusal::BodyTooLarge));
    if (attempt > 0 && !attemptRequests_.allow(QString::number(attempt), clock_()))
        return response(refusedWith(Refusal::TooManyRequests));
    try {
        return response(work());
    } catch (const StoreError &error) {
        log_(QStringLiteral("store failed: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (const EInOutError &error) {
        log_(QStringLiteral("question file failed: %1").arg(decodeCp1251(error.message())));
    }
    return response(refusedWith(Refusal::StoreFailed));
}

QHttpServerResponse HttpApi::newAttempt(const QHttpServerRequest &request) {
    const QString address = request.remoteAddress().toString();
    if (!newAttempts_.allow(address, clock_()))
        return response(refusedWith(Refusal::TooManyAttempts));
    return answerWith(request, 0, [&] {
        Refusal refusal = Refusal::None;
        const auto body = RequestBody::newAttempt(request.body(), refusal);
        return body ? lesson_.begin(*body, address) : refusedWith(refusal);
    });
}

QHttpServerResponse HttpApi::question(qint64 id, const QHttpServerRequest &request) {
    return answerWith(request, id, [&] { return lesson_.question(id, bearer(request)); });
}

QHttpServerResponse HttpApi::answer(qint64 id, const QHttpServerRequest &request) {
    return answerWith(request, id, [&] {
        Refusal refusal = Refusal::None;
        const auto body = RequestBody::answer(request.body(), refusal);
        return body ? lesson_.answer(id, bearer(request), *body) : refusedWith(refusal);
    });
}

QHttpServerResponse HttpApi::picture(qint64 id, const QHttpServerRequest &request) {
    QString path;
    QHttpServerResponse refusal = answerWith(request, id, [&] {
        const Reply reply = lesson_.picture(id, bearer(request), path);
        return reply.refusal == Refusal::None ? Reply{} : reply;
    });
    if (path.isEmpty())
        return refusal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return response(refusedWith(Refusal::NoPicture));
    return QHttpServerResponse(path.endsWith(QLatin1String(".png")) ? "image/png" : "image/jpeg",
                               file.readAll());
}

QHttpServerResponse HttpApi::result(qint64 id, const QHttpServerRequest &request) {
    return answerWith(request, id, [&] { return lesson_.result(id, bearer(request)); });
}

QHttpServerResponse HttpApi::lessonList(const QHttpServerRequest &request) {
    return answerWith(request, 0, [&] { return lesson_.list(bearer(request)); });
}

QHttpServerResponse HttpApi::lessonEnd(const QHttpServerRequest &request) {
    return answerWith(request, 0, [&] {
        Refusal refusal = Refusal::None;
        if (!RequestBody::empty(request.body(), refusal))
            return refusedWith(refusal);
        return lesson_.endAll(bearer(request));
    });
}
