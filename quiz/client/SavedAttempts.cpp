#include "client/SavedAttempts.h"

#include "core/ResultFolder.h"
#include "platform/core/FileReplacement.h"
#include "platform/core/PathNames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A hundred bytes or so an attempt: a computer's stay far below this.
constexpr qint64 kMaxBytes = 1024 * 1024;

QJsonObject keyOf(const SavedAttempts::Key &key) {
    return {{QStringLiteral("server"), key.server},
            {QStringLiteral("subject"), key.subject},
            {QStringLiteral("student"), key.student.simplified().toCaseFolded()}};
}

bool sameKey(const QJsonObject &entry, const QJsonObject &key) {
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

std::error_code write(const std::string &path, const QJsonArray &entries) {
    std::error_code error;
    if (!ResultFolder(folderOf(path)).make(error))
        return error;
    FileReplacement file(path, true);
    file.setMode(0600);
    if ((error = file.create()))
        return error;
    file.write(
        QJsonDocument(QJsonObject{{QStringLiteral("attempts"), entries}}).toJson().toStdString());
    return file.commit();
}

} // namespace

SavedAttempts SavedAttempts::own() {
    return SavedAttempts(ResultFolder::ownDataFolder() + "/attempts");
}

std::optional<SavedAttempts::Attempt> SavedAttempts::find(const Key &key) const {
    const QJsonObject wanted = keyOf(key);
    for (const QJsonValue value : entriesIn(path_)) {
        const QJsonObject entry = value.toObject();
        if (!sameKey(entry, wanted))
            continue;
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
    for (const QJsonValue value : entriesIn(path_))
        if (!sameKey(value.toObject(), wanted))
            entries.append(value);
    QJsonObject entry = wanted;
    entry[QStringLiteral("attempt")] = double(attempt.id);
    entry[QStringLiteral("token")] = attempt.token;
    entries.append(entry);
    return write(path_, entries);
}

std::error_code SavedAttempts::forget(const Key &key) const {
    const QJsonObject wanted = keyOf(key);
    QJsonArray entries;
    bool found = false;
    for (const QJsonValue value : entriesIn(path_)) {
        if (sameKey(value.toObject(), wanted))
            found = true;
        else
            entries.append(value);
    }
    return found ? write(path_, entries) : std::error_code();
}
