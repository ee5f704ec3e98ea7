/*
 * Splits HOST:PORT#FINGERPRINT from the right, fingerprint first, then port, and what is left is
 * the host; one part out of form rejects the whole text, and text() joins the parts again.
 */
#include "core/ServerAddress.h"

namespace {
constexpr int kFingerprintDigits = 64;
}

std::optional<ServerAddress> ServerAddress::parse(const QString &text) {
    const qsizetype hash = text.lastIndexOf(QLatin1Char('#'));
    if (hash < 0)
        return std::nullopt;
    ServerAddress address;
    address.fingerprint = text.mid(hash + 1).toLower();
    if (address.fingerprint.size() != kFingerprintDigits)
        return std::nullopt;
    for (const QChar digit : address.fingerprint)
        if (!((digit >= u'0' && digit <= u'9') || (digit >= u'a' && digit <= u'f')))
            return std::nullopt;
    const QString hostPort = text.left(hash);
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    // Refuses both a missing colon (-1) and an empty host (0).
    if (colon <= 0)
        return std::nullopt;
    address.host = hostPort.left(colon);
    // "[::1]:8443" is kept as host "::1"; text() puts the brackets back because it sees the colon.
    if (address.host.startsWith(u'[') && address.host.endsWith(u']'))
        address.host = address.host.mid(1, address.host.size() - 2);
    // A bare IPv6 address would leave its last group taken for the port.
    if (address.host.isEmpty() || address.host.contains(u':') != hostPort.startsWith(u'[') ||
        address.host.contains(u' ') || address.host.contains(u'/'))
        return std::nullopt;
    const QString port = hostPort.mid(colon + 1);
    bool number = false;
    const uint value = port.toUInt(&number);
    // toUInt() would take "+8443" as 8443, so the plus sign is refused by itself; 65535 still
    // passes, 0 and 65536 do not.
    if (!number || port.startsWith(u'+') || value < 1 || value > 65535)
        return std::nullopt;
    address.port = quint16(value);
    return address;
}

QString ServerAddress::text() const {
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return QStringLiteral("%1:%2#%3").arg(shownHost).arg(port).arg(fingerprint);
}
