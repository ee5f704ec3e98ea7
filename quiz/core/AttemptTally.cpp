/*
 * Keeps the tally as a list of entries, each a key made from a Test plus its "started" number.
 * Both started() and count() read the file anew, so the object holds nothing but the path, and
 * both build the key with keyOf(), so that one finds what the other wrote.
 */
#include "core/AttemptTally.h"

#include "core/OwnEntries.h"
#include "core/ResultFolder.h"
#include "platform/core/PathNames.h"

namespace {

// A few hundred bytes an entry: a lesson's worth is far below this.
constexpr qint64 kMaxBytes = qint64{4} * 1024 * 1024;

// These names and the folded student name are what the file stores: change either, and entries
// already written no longer match, so their counts begin again at 0.
QJsonObject keyOf(const AttemptTally::Test &test) {
    return {{QStringLiteral("folder"), test.folder},
            {QStringLiteral("student"), test.student.simplified().toCaseFolded()},
            {QStringLiteral("file"), test.file},
            {QStringLiteral("file_sha256"), test.fileSha256}};
}

} // namespace

AttemptTally AttemptTally::ownTally() {
    return AttemptTally(folderOf(ResultFolder::ownFolder().path()) + "/attempts.json");
}

int AttemptTally::started(const Test &test) const {
    const QJsonObject key = keyOf(test);
    for (const QJsonValue entry : OwnEntries::read(path_, kMaxBytes))
        if (OwnEntries::matches(entry.toObject(), key))
            return entry.toObject().value(QStringLiteral("started")).toInt();
    return 0;
}

std::error_code AttemptTally::count(const Test &test) const {
    const QJsonObject key = keyOf(test);
    QJsonArray entries = OwnEntries::read(path_, kMaxBytes);
    bool found = false;
    for (qsizetype i = 0; i < entries.size() && !found; ++i) {
        QJsonObject entry = entries[i].toObject();
        if (!OwnEntries::matches(entry, key))
            continue;
        // A "started" that is missing or no number reads as 0, and so becomes 1.
        entry[QStringLiteral("started")] = entry.value(QStringLiteral("started")).toInt() + 1;
        // entry is a copy, so it has to be put back.
        entries[i] = entry;
        found = true;
    }
    if (!found) {
        QJsonObject entry = key;
        entry[QStringLiteral("started")] = 1;
        entries.append(entry);
    }
    return OwnEntries::write(path_, entries);
}
