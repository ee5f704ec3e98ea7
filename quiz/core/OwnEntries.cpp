/*
 * Reads and writes the list under the "attempts" key, and compares its entries with a key. Callers
 * change the array in memory between read() and write().
 */
#include "core/OwnEntries.h"

#include "core/ResultFolder.h"
#include "platform/core/FileReplacement.h"
#include "platform/core/PathNames.h"

#include <QFile>
#include <QJsonDocument>

namespace OwnEntries {

QJsonArray read(const std::string &path, qint64 maxBytes) {
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return {};
    // Text that is not JSON, or has no such list, passes through each step as an empty value and
    // ends as an empty array.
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

// Other fields of entry, such as a count, are ignored; a field it lacks never equals the key's
// value.
bool matches(const QJsonObject &entry, const QJsonObject &key) {
    for (auto field = key.begin(); field != key.end(); ++field)
        if (entry.value(field.key()) != field.value())
            return false;
    return true;
}

} // namespace OwnEntries
