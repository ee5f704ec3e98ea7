/*
 * Carries each request to the transport and repeats it until it gets an answer that counts or the
 * retry time is spent. A call to send packs its arguments into one shared Request, start hands
 * that to the transport, and finished either reports to the caller's handler or sets a timer that
 * leads back to start. Requests may overlap, each with its own pause and clock, while the lost
 * flag is common to the whole client, so connectionLost is emitted only when that flag changes.
 */
#include "client/ServerClient.h"

#include "platform/core/ProgramFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <dlfcn.h>

namespace {

qint64 retryTimeMs = 60000;
constexpr int kFirstPauseMs = 250;
constexpr int kLongestPauseMs = 8000;

// The transport module's entry, loaded once, beside the programs' folder;
// null when it cannot be loaded.
ServerTransportFactory transportFactory() {
    // A failed load is remembered as null too, so it is tried and reported once per process. The
    // handle is never closed, since the transports' code lives in the module.
    static const ServerTransportFactory factory = []() -> ServerTransportFactory {
        const QString file = programFolder() + QStringLiteral("/" QUIZ_SERVER_TRANSPORT_MODULE);
        void *handle = ::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        void *entry = handle == nullptr ? nullptr : ::dlsym(handle, kServerTransportEntry);
        if (entry == nullptr)
            std::fprintf(stderr, "quiz: %s\n", ::dlerror());
        return reinterpret_cast<ServerTransportFactory>(entry);
    }();
    return factory;
}

std::unique_ptr<ServerTransport> makeTransport(const ServerAddress &address) {
    const ServerTransportFactory factory = transportFactory();
    return std::unique_ptr<ServerTransport>(factory == nullptr ? nullptr : factory(address));
}

} // namespace

struct ServerClient::Request {
    QByteArray method;
    QString path;
    QByteArray body;
    QString token;
    Handler done;
    QElapsedTimer failingFor; // since the first failure
    int pauseMs = kFirstPauseMs;
    bool wrongCertificate = false;
};

void ServerClient::setRetryTimeMs(qint64 ms) { retryTimeMs = ms; }

ServerClient::ServerClient(const ServerAddress &address, QObject *parent)
    : QObject(parent), address_(address), transport_(makeTransport(address)) {}

ServerClient::~ServerClient() = default;

void ServerClient::send(const QByteArray &method, const QString &path, const QJsonObject &body,
                        const QString &token, Handler done) {
    auto request = std::make_shared<Request>();
    request->method = method;
    request->path = path;
    if (method == "POST")
        request->body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    request->token = token;
    request->done = std::move(done);
    start(request);
}

void ServerClient::start(const std::shared_ptr<Request> &request) {
    if (!transport_) {
        // Put off to the event loop, so that done never runs inside send, just as with a real
        // exchange.
        QTimer::singleShot(0, this, [request] {
            Reply answer;
            answer.outcome = Outcome::NoServer;
            request->done(answer);
        });
        return;
    }
    // The bare this stays valid: the client owns the transport, which calls nothing back once
    // destroyed.
    transport_->exchange(request->method, request->path, request->body, request->token,
                         [this, request](const ServerTransport::Exchange &exchange) {
                             finished(request, exchange);
                         });
}

void ServerClient::finished(const std::shared_ptr<Request> &request,
                            const ServerTransport::Exchange &exchange) {
    Reply answer;
    if (exchange.wrongCertificate) {
        answer.outcome = Outcome::WrongCertificate;
        request->done(answer);
        return;
    }
    answer.status = exchange.status;
    // From 200 to 499 the server has decided and its reply is final; 429, 5xx and 0 (no reply) are
    // worth another try.
    const bool through = answer.status >= 200 && answer.status < 500 && answer.status != 429;
    if (!through) {
        if (!request->failingFor.isValid())
            request->failingFor.start();
        if (request->failingFor.elapsed() < retryTimeMs) {
            if (!lost_) {
                lost_ = true;
                emit connectionLost(true);
            }
            const int pause = request->pauseMs;
            // When each try fails at once, tries start at 0, 250, 750, 1750, 3750, 7750 and 15750
            // ms, then every 8000 ms; the one at 63750 ms is the first to fail past 60000 and ends
            // the request.
            request->pauseMs = std::min(request->pauseMs * 2, kLongestPauseMs);
            QTimer::singleShot(pause, this, [this, request] { start(request); });
            return;
        }
        // lost_ stays set here, so the next request that gets through still announces the return.
        answer.outcome = Outcome::NoServer;
        request->done(answer);
        return;
    }
    if (lost_) {
        lost_ = false;
        emit connectionLost(false);
    }
    answer.bytes = exchange.bytes;
    answer.contentType = exchange.contentType;
    answer.body = QJsonDocument::fromJson(answer.bytes).object();
    if (answer.status >= 300) {
        answer.outcome = Outcome::Refused;
        answer.error = answer.body.value(QStringLiteral("error")).toString();
    }
    request->done(answer);
}
