/*
 * Writes a lesson as three labelled lines and reads it back from output that may still be growing,
 * so that a reader can try again with the longer text.
 */
#include "core/ServerLesson.h"

#include <QStringList>

QString ServerLesson::text() const {
    return QStringLiteral("address: %1\nfingerprint: %2\ncode: %3\n")
        .arg(address, fingerprint, code);
}

std::optional<ServerLesson> ServerLesson::parse(const QString &text) {
    ServerLesson lesson;
    // Only whole lines: the last may still be coming.
    const QStringList lines = text.left(text.lastIndexOf(u'\n') + 1).split(u'\n');
    for (const QString &line : lines) {
        // Only the first ": " divides a line, so a later one stays in the value; when a key comes
        // twice, the last one counts.
        const QString key = line.section(QStringLiteral(": "), 0, 0);
        const QString value = line.section(QStringLiteral(": "), 1).trimmed();
        if (key == QStringLiteral("address"))
            lesson.address = value;
        else if (key == QStringLiteral("fingerprint"))
            lesson.fingerprint = value;
        else if (key == QStringLiteral("code"))
            lesson.code = value;
    }
    if (lesson.address.isEmpty() || lesson.fingerprint.isEmpty() || lesson.code.isEmpty())
        return std::nullopt;
    return lesson;
}
