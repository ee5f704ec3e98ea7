#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <string>
#include <system_error>

// A small file of the user's own that keeps a list of entries,
// {"attempts": [{...}, ...]}: read whole (a file it cannot read, or past
// maxBytes, holds none) and replaced whole through FileReplacement, mode 0600,
// its folder made when missing.
namespace OwnEntries {

QJsonArray read(const std::string &path, qint64 maxBytes);
std::error_code write(const std::string &path, const QJsonArray &entries);
// Whether entry holds every field of key, with key's value.
bool matches(const QJsonObject &entry, const QJsonObject &key);

} // namespace OwnEntries
