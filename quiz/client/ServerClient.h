#pragma once

#include "client/ServerTransport.h"
#include "core/ServerAddress.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Requests to a quiz-server over HTTPS, with its certificate pinned: a
// connection is taken only when the certificate's SHA-256 is the address's
// fingerprint. A request that fails on the way (no connection, a reply lost,
// the store busy: 503) is sent again after a pause that doubles, for up to a
// minute; meanwhile connectionLost tells the window. The exchanges themselves
// go through ServerTransport's module; where it cannot be loaded (said on
// standard error), every request ends as NoServer at once.
class ServerClient : public QObject {
    Q_OBJECT

  public:
    enum class Outcome {
        Done,             // a 2xx reply
        Refused,          // a 4xx reply: error holds the server's words
        NoServer,         // no reply for the whole retry time
        WrongCertificate, // another certificate than the fingerprint's
    };
    struct Reply {
        Outcome outcome = Outcome::Done;
        int status = 0;
        QJsonObject body; // of a JSON reply
        QByteArray bytes; // the reply as it came (a picture's)
        QString contentType;
        QString error; // the server's {"error"} on a refusal
    };
    using Handler = std::function<void(const Reply &)>;

    explicit ServerClient(const ServerAddress &address, QObject *parent = nullptr);
    ~ServerClient() override;

    // method "GET" or "POST"; body sent as JSON on POST; token as the bearer,
    // none when empty. done is called once, from the event loop.
    void send(const QByteArray &method, const QString &path, const QJsonObject &body,
              const QString &token, Handler done);

    const ServerAddress &address() const { return address_; }

    // How long a request is retried, 60 s unless changed (tests shorten it).
    static void setRetryTimeMs(qint64 ms);

  signals:
    // true while a request is being retried, false when one gets through.
    void connectionLost(bool lost);

  private:
    struct Request;
    void start(const std::shared_ptr<Request> &request);
    void finished(const std::shared_ptr<Request> &request,
                  const ServerTransport::Exchange &exchange);

    ServerAddress address_;
    std::unique_ptr<ServerTransport> transport_;
    bool lost_ = false;
};
