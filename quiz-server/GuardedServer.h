#pragma once

#include <QSslServer>

// The TLS listener under the HTTP server: it closes a connection that has
// been idle for the idle time (or whose handshake takes as long), and drops one that sends far more
// than any request may hold before a reply (the HTTP layer refuses a body past 64 KiB with a reply;
// this bounds what a connection can make the server keep).
class GuardedServer : public QSslServer {
    Q_OBJECT

  public:
    static constexpr qint64 kMaxUnansweredBytes = 1024 * 1024;

    GuardedServer(int idleMs, QObject *parent);

    QTcpSocket *nextPendingConnection() override;

  private:
    int idleMs_;
};
