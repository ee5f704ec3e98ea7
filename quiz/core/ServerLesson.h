#pragma once

#include <QString>

#include <optional>

// The lesson a quiz-server announces on its standard output and keeps in
// lesson.txt: "address: HOST:PORT#FINGERPRINT", "fingerprint: F", "code: C",
// one a line. The server writes it, the teacher's window reads it.
struct ServerLesson {
    QString address;
    QString fingerprint;
    QString code;

    QString text() const;
    // The lesson in text, once its three lines have come; nothing before.
    static std::optional<ServerLesson> parse(const QString &text);
    // HOST:PORT, the address without its fingerprint.
    QString hostAndPort() const { return address.section(u'#', 0, 0); }
};
