#pragma once

#include "core/ServerAddress.h"

#include <QByteArray>
#include <QString>

#include <functional>

// One HTTPS exchange with a quiz-server, its certificate pinned: a connection
// is taken only when the certificate's SHA-256 is the address's fingerprint.
// It lives in the module quiz-server-transport.so, the quiz's only part on Qt
// Network, which ServerClient loads when it is first made: loading Qt Network
// and its TLS libraries with the quiz would add a millisecond and 1.5 MB to
// every start.
class ServerTransport {
  public:
    struct Exchange {
        int status = 0; // the HTTP status; 0 when no reply came
        bool wrongCertificate = false;
        QByteArray bytes; // the reply as it came
        QString contentType;
    };
    using Done = std::function<void(const Exchange &)>;

    virtual ~ServerTransport() = default;

    // method "GET" or "POST", with body as JSON; token as the bearer, none when
    // empty. done is called once, from the event loop, and never once the
    // transport is destroyed.
    virtual void exchange(const QByteArray &method, const QString &path, const QByteArray &body,
                          const QString &token, Done done) = 0;
};

// The module's entry, named kServerTransportEntry: a new transport to address.
using ServerTransportFactory = ServerTransport *(*)(const ServerAddress &address);
inline constexpr const char *kServerTransportEntry = "quizServerTransport";
