/*
 * Reads the command line in one pass: an argument without leading dashes is the folder, the others
 * are options that take a value. Each value is checked as it is stored in a local ServerOptions,
 * so the caller gets a whole set or none, with the reason filled in. An option not given keeps the
 * struct's default, and one given twice keeps its last value.
 */
#include "ServerOptions.h"

#include <QRegularExpression>

namespace {

bool readListen(const QString &text, ServerOptions &options) {
    // "HOST:PORT" or "[IPv6]:PORT".
    const QRegularExpression form(QStringLiteral("^\\[?([^\\]]*)\\]?:(\\d{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const uint port = match.captured(2).toUInt(&ok);
    QHostAddress address;
    // Five digits can reach 99999, hence the check against 65535; port 0 passes. setAddress takes
    // literal addresses only, so a host name is refused: "[::1]:8443" gives ::1 and 8443.
    if (!ok || port > 65535 || !address.setAddress(match.captured(1)))
        return false;
    options.address = address;
    options.port = quint16(port);
    return true;
}

// Leaves into as it was when the text is refused. The upper bound also keeps idleSeconds * 1000,
// computed as an int by runServer, in range.
bool readCount(const QString &text, int &into) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > 1000000)
        return false;
    into = value;
    return true;
}

} // namespace

std::optional<ServerOptions> ServerOptions::parse(const QStringList &arguments, QString &reason) {
    ServerOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--"))) {
            if (!options.folder.isEmpty()) {
                reason = QStringLiteral("more than one folder given: %1").arg(argument);
                return std::nullopt;
            }
            options.folder = argument;
            continue;
        }
        QString name = argument, value;
        // Splits at the first equals sign, so that a value, such as a database URL with
        // parameters, can hold more of them.
        const qsizetype equals = argument.indexOf(u'=');
        if (equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Steps over the value too, or the next turn would take it for the folder.
            value = arguments[++i];
        } else {
            reason = QStringLiteral("%1: a value is missing").arg(argument);
            return std::nullopt;
        }
        bool ok = true;
        if (name == QLatin1String("--listen")) {
            ok = readListen(value, options);
        } else if (name == QLatin1String("--data")) {
            options.data = value;
            ok = !value.isEmpty();
        } else if (name == QLatin1String("--database")) {
            options.database = value;
            ok = value.startsWith(QLatin1String("postgresql://")) ||
                 value.startsWith(QLatin1String("postgres://"));
        } else if (name == QLatin1String("--code")) {
            options.code = value;
            ok = QRegularExpression(QStringLiteral("^\\d{6}$")).match(value).hasMatch();
        } else if (name == QLatin1String("--rate-limit")) {
            const QStringList parts = value.split(u',');
            ok = parts.size() == 2 && readCount(parts[0], options.newAttemptsPerAddress) &&
                 readCount(parts[1], options.requestsPerAttempt);
        } else if (name == QLatin1String("--idle-seconds")) {
            ok = readCount(value, options.idleSeconds);
        } else {
            reason = QStringLiteral("unknown option: %1").arg(name);
            return std::nullopt;
        }
        if (!ok) {
            reason = QStringLiteral("%1: not a valid value: %2").arg(name, value);
            return std::nullopt;
        }
    }
    if (options.folder.isEmpty()) {
        reason = QStringLiteral("no test folder given");
        return std::nullopt;
    }
    return options;
}
