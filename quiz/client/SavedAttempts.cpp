/*
 * Keeps begun attempts as JSON entries in one file, found by server, subject and student. Nothing
 * is held in memory: find, keep and forget each read the file anew, and a change writes the whole
 * list back. All three compare through keyOf, so they agree on which entries are the same attempt.
 */
#include "client/SavedAttempts.h"

#include "core/OwnEntries.h"
#include "core/ResultFolder.h"

namespace {

// A hundred bytes or so an attempt: a computer's stay far below this.
constexpr qint64 kMaxBytes = 1024 * 1024;

// The student's name is folded here, so "  ANNA  b" and "anna b" give one key. The folded form is
// also what keep stores; another folding would no longer match entries already in the file.
QJsonObject keyOf(const SavedAttempts::Key &key) {
    return {{QStringLiteral("server"), key.server},
            {QStringLiteral("subject"), key.subject},
            {QStringLiteral("student"), key.student.simplified().toCaseFolded()}};
}

} // namespace

SavedAttempts SavedAttempts::own() {
    return SavedAttempts(ResultFolder::ownDataFolder() + "/attempts");
}

std::optional<SavedAttempts::Attempt> SavedAttempts::find(const Key &key) const {
    const QJsonObject wanted = keyOf(key);
    for (const QJsonValue value : OwnEntries::read(path_, kMaxBytes)) {
        const QJsonObject entry = value.toObject();
        if (!OwnEntries::matches(entry, wanted))
            continue;
        // The number is stored as a double, exact up to 2^53; a missing one reads as 0 and is
        // passed over below.
        const qint64 id = qint64(entry.value(QStringLiteral("attempt")).toDouble());
        const QString token = entry.value(QStringLiteral("token")).toString();
        if (id > 0 && !token.isEmpty())
            return Attempt{id, token};
    }
    return std::nullopt;
}

std::error_code SavedAttempts::keep(const Key &key, const Attempt &attempt) const {
    const QJsonObject wanted = keyOf(key);
    QJsonArray entries;
    // Entries of other keys are carried over; those of this key are dropped, so the new attempt
    // replaces them.
    for (const QJsonValue value : OwnEntries::read(path_, kMaxBytes))
        if (!OwnEntries::matches(value.toObject(), wanted))
            entries.append(value);
    QJsonObject entry = wanted;
    entry[QStringLiteral("attempt")] = double(attempt.id);
    entry[QStringLiteral("token")] = attempt.token;
    entries.append(entry);
    return OwnEntries::write(path_, entries);
}

std::error_code SavedAttempts::forget(const Key &key) const {
    const QJsonObject wanted = keyOf(key);
    QJsonArray entries;
    bool found = false;
    for (const QJsonValue value : OwnEntries::read(path_, kMaxBytes)) {
        if (OwnEntries::matches(value.toObject(), wanted))
            found = true;
        else
            entries.append(value);
    }
    // Forgetting a key that is not there succeeds without writing the file.
    return found ? OwnEntries::write(path_, entries) : std::error_code();
}
