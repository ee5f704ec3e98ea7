#include "client/ServerClient.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

qint64 retryTimeMs = 60000;
constexpr int kFirstPauseMs = 250;
constexpr int kLongestPauseMs = 8000;
// A reply that does not come in this time is taken as lost.
constexpr int kTransferTimeoutMs = 15000;
// The largest reply taken: the server's replies are a few KB.
constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;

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
    : QObject(parent), address_(address), network_(new QNetworkAccessManager(this)) {}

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

bool ServerClient::pinned(QNetworkReply *reply) const {
    const QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
    return !certificate.isNull() &&
           QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex()) ==
               address_.fingerprint;
}

void ServerClient::start(const std::shared_ptr<Request> &request) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(address_.host);
    url.setPort(address_.port);
    url.setPath(request->path);
    QNetworkRequest http(url);
    http.setTransferTimeout(kTransferTimeoutMs);
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!request->token.isEmpty())
        http.setRawHeader("Authorization", "Bearer " + request->token.toLatin1());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    http.setSslConfiguration(tls);
    QNetworkReply *reply = network_->sendCustomRequest(http, request->method, request->body);
    reply->setReadBufferSize(kMaxReplyBytes);
    // The certificate is self-signed, so Qt's own checks fail: the pin decides.
    connect(reply, &QNetworkReply::sslErrors, this, [this, reply, request](const auto &errors) {
        if (pinned(reply)) {
            reply->ignoreSslErrors(errors);
        } else {
            request->wrongCertificate = true;
            reply->abort();
        }
    });
    // Also where a certificate would pass Qt's checks: still only the pinned one.
    connect(reply, &QNetworkReply::encrypted, this, [this, reply, request] {
        if (!pinned(reply)) {
            request->wrongCertificate = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, request] { finished(request, reply); });
}

void ServerClient::finished(const std::shared_ptr<Request> &request, QNetworkReply *reply) {
    reply->deleteLater();
    Reply answer;
    if (request->wrongCertificate) {
        answer.outcome = Outcome::WrongCertificate;
        request->done(answer);
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.status = status.isValid() ? status.toInt() : 0;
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
            request->pauseMs = std::min(request->pauseMs * 2, kLongestPauseMs);
            QTimer::singleShot(pause, this, [this, request] { start(request); });
            return;
        }
        answer.outcome = Outcome::NoServer;
        request->done(answer);
        return;
    }
    if (lost_) {
        lost_ = false;
        emit connectionLost(false);
    }
    answer.bytes = reply->readAll();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    answer.body = QJsonDocument::fromJson(answer.bytes).object();
    if (answer.status >= 300) {
        answer.outcome = Outcome::Refused;
        answer.error = answer.body.value(QStringLiteral("error")).toString();
    }
    request->done(answer);
}
