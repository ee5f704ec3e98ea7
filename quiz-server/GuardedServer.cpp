#include "GuardedServer.h"

#include <QSslSocket>
#include <QTimer>

#include <memory>

GuardedServer::GuardedServer(int idleMs, QObject *parent) : QSslServer(parent), idleMs_(idleMs) {
    // A whole school joining at once queues its handshakes: each gets as long
    // as an idle connection, not Qt's five seconds.
    setHandshakeTimeout(idleMs);
}

QTcpSocket *GuardedServer::nextPendingConnection() {
    QTcpSocket *socket = QSslServer::nextPendingConnection();
    if (socket == nullptr)
        return nullptr;
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(idleMs_);
    connect(idle, &QTimer::timeout, socket, [socket] { socket->disconnectFromHost(); });
    auto unanswered = std::make_shared<qint64>(0);
    // Connected before the HTTP server's own reader, so this sees each chunk
    // before that reads it.
    connect(socket, &QIODevice::readyRead, idle, [socket, idle, unanswered] {
        idle->start();
        *unanswered += socket->bytesAvailable();
        if (*unanswered > kMaxUnansweredBytes)
            QTimer::singleShot(0, socket, [socket] { socket->abort(); });
    });
    connect(socket, &QIODevice::bytesWritten, idle, [idle, unanswered] {
        idle->start();
        *unanswered = 0;
    });
    idle->start();
    return socket;
}
