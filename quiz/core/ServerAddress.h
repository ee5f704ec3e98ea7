#pragma once

#include <QString>

#include <optional>

// A lesson's address as quiz-server prints it: HOST:PORT#FINGERPRINT, where
// FINGERPRINT is the SHA-256 of the server's certificate in hex (64 digits).
// An IPv6 host stands in brackets: [::1]:8443#...
struct ServerAddress {
    QString host;
    quint16 port = 0;
    QString fingerprint; // lower-case hex

    // The address in text, or nothing when it is not of that form.
    //   parse("10.0.0.5:8443#ab..(64)") -> {"10.0.0.5", 8443, "ab.."}
    static std::optional<ServerAddress> parse(const QString &text);
    // The form parse() reads.
    QString text() const;
};
