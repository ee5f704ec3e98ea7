#include "core/AttemptTally.h"

#include "core/ResultFolder.h"
#include "platform/core/FileReplacement.h"
#include "platform/core/PathNames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A few hundred bytes an entry: a lesson's worth is far below this.
constexpr qint64 kMaxBytes = qint64{4} * 1024 * 1024;

QJsonObject keyOf(const AttemptTally::Test &test) {
    return {{QStringLiteral("folder"), test.folder},
            {QStringLiteral("student"), test.student.simplified().toCaseFolded()},
            {QStringLiteral("file"), test.file},
            {QStringLiteral("file_sha256"), test.fileSha256}};
}

bool sameTest(const QJsonObject &entry, const QJsonObject &key) {
    for (auto field = key.begin(); field != key.end(); ++field)
        if (entry.value(field.key()) != field.value())
            return false;
    return true;
}

QJsonArray entriesIn(const std::string &path) {
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return {};
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(QStringLiteral("attempts"))
        .toArray();
}

} // namespace

AttemptTally AttemptTally::ownTally() {
    return AttemptTally(folderOf(ResultFolder::ownFolder().path()) + "/attempts.json");
}

int AttemptTally::started(const Test &test) const {
    const QJsonObject key = keyOf(test);
    for (const QJsonValue entry : entriesIn(path_))
        if (sameTest(entry.toObject(), key))
            return entry.toObject().value(QStringLiteral("started")).toInt();
    return 0;
}

std::error_code AttemptTally::count(const Test &test) const {
    const QJsonObject key = keyOf(test);
    QJsonArray entries = entriesIn(path_);
    bool found = false;
    for (qsizetype i = 0; i < entries.size() && !found; ++i) {
        QJsonObject entry = entries[i].toObject();
        if (!sameTest(entry, key))
            continue;
        entry[QStringLiteral("started")] = entry.value(QStringLiteral("started")).toInt() + 1;
        entries[i] = entry;
        found = true;
    }
    if (!found) {
        QJsonObject entry = key;
        entry[QStringLiteral("started")] = 1;
        entries.append(entry);
    }
    std::error_code error;
    if (!ResultFolder(folderOf(path_)).make(error))
        return error;
    FileReplacement file(path_, true);
    if ((error = file.create()))
        return error;
    file.write(
        QJsonDocument(QJsonObject{{QStringLiteral("attempts"), entries}}).toJson().toStdString());
    return file.commit();
}
