// The module quiz-server-transport.so: ServerTransport on Qt Network.
#include "client/ServerTransport.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <memory>

namespace {

// A reply that does not come in this time is taken as lost.
constexpr int kTransferTimeoutMs = 15000;
// The largest reply taken: the server's replies are a few KB.
constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;

// Sends each request through one QNetworkAccessManager and lets the pinned certificate decide
// whether the connection stands. The handlers on a reply share one flag: sslErrors and encrypted
// set it when the certificate is another one, and finished turns flag, status and bytes into the
// Exchange handed to done. An abort ends in finished as well, so done is called from a single
// place.
class HttpsTransport : public ServerTransport {
  public:
    explicit HttpsTransport(const ServerAddress &address) : address_(address) {}

    void exchange(const QByteArray &method, const QString &path, const QByteArray &body,
                  const QString &token, Done done) override {
        QUrl url;
        url.setScheme(QStringLiteral("https"));
        url.setHost(address_.host);
        url.setPort(address_.port);
        // setPath takes the text as a path alone: a "?" in it is percent-encoded and starts no
        // query.
        url.setPath(path);
        QNetworkRequest http(url);
        http.setTransferTimeout(kTransferTimeoutMs);
        // A redirect is handed back as its 3xx status instead of being followed, so the token goes
        // to no other address.
        http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::ManualRedirectPolicy);
        http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        if (!token.isEmpty())
            http.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        http.setSslConfiguration(tls);
        QNetworkReply *reply = network_.sendCustomRequest(http, method, body);
        reply->setReadBufferSize(kMaxReplyBytes);
        // Shared between the handlers, which run after exchange has returned.
        auto wrongCertificate = std::make_shared<bool>(false);
        // The certificate is self-signed, so Qt's own checks fail: the pin decides.
        QObject::connect(reply, &QNetworkReply::sslErrors, &network_,
                         [this, reply, wrongCertificate](const auto &errors) {
                             if (pinned(reply)) {
                                 reply->ignoreSslErrors(errors);
                             } else {
                                 *wrongCertificate = true;
                                 // The flag has to be set before this, because abort brings on
                                 // finished, which reads it.
                                 reply->abort();
                             }
                         });
        // Also where a certificate would pass Qt's checks: still only the pinned one.
        QObject::connect(reply, &QNetworkReply::encrypted, &network_,
                         [this, reply, wrongCertificate] {
                             // The handshake is done but no request data has been sent yet, so an
                             // abort here keeps the token from a server with another certificate.
                             if (!pinned(reply)) {
                                 *wrongCertificate = true;
                                 reply->abort();
                             }
                         });
        QObject::connect(reply, &QNetworkReply::finished, &network_,
                         [reply, wrongCertificate, done = std::move(done)] {
                             // The reply is still emitting its signal, so it cannot be deleted
                             // outright.
                             reply->deleteLater();
                             Exchange answer;
                             answer.wrongCertificate = *wrongCertificate;
                             if (!answer.wrongCertificate) {
                                 // Qt treats a 4xx or 5xx as an error of the reply, yet its status
                                 // and body can still be read, so the error itself is not
                                 // consulted. With no HTTP reply the attribute is invalid and the
                                 // status is 0, which ServerClient tries again.
                                 const QVariant status =
                                     reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                                 answer.status = status.isValid() ? status.toInt() : 0;
                                 answer.bytes = reply->readAll();
                                 answer.contentType =
                                     reply->header(QNetworkRequest::ContentTypeHeader).toString();
                             }
                             done(answer);
                         });
    }

  private:
    bool pinned(QNetworkReply *reply) const {
        // toHex writes lower case without separators, so the fingerprint must be held as 64
        // lower-case hex digits to match. A peer that showed no certificate never matches.
        const QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
        return !certificate.isNull() &&
               QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex()) ==
                   address_.fingerprint;
    }

    ServerAddress address_;
    // Its replies go with it, and with them their calls of done.
    QNetworkAccessManager network_;
};

} // namespace

// C linkage keeps the name unmangled, so that dlsym finds it under kServerTransportEntry. The
// caller owns the transport returned.
extern "C" __attribute__((visibility("default"))) ServerTransport *
quizServerTransport(const ServerAddress &address) {
    return new HttpsTransport(address);
}
