#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <optional>

// The command line of quiz-server:
//   quiz-server FOLDER [--listen ADDRESS:PORT] [--data DIR] [--database URL]
//               [--code NNNNNN] [--rate-limit ATTEMPTS,REQUESTS] [--idle-seconds N]
struct ServerOptions {
    QString folder;
    QHostAddress address = QHostAddress::Any;
    quint16 port = 8443;
    QString data;     // empty: the default folder
    QString database; // empty: SQLite in the data folder
    QString code;     // empty: a new one
    int newAttemptsPerAddress = 10;
    int requestsPerAttempt = 30;
    int idleSeconds = 30;

    // The options, or none with the reason ("--code: not 6 digits: 12").
    static std::optional<ServerOptions> parse(const QStringList &arguments, QString &reason);
};
