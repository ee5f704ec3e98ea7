/*
 * Keeps an ini file as a list of lines, each with its own line end, so that joining them gives the
 * file back byte for byte. Lookups scan the lines afresh through lineOf, keyOf and inTest, and no
 * index has to follow an edit. setValue changes, removes or inserts a single key line, adding a
 * [test] section when there is none. findings() writes the joined text to a scratch file for the
 * check to read.
 */
#include "teacher/core/SettingsDocument.h"

#include "check/QuizIniCheck.h"
#include "core/QuizIni.h"

#include <QFile>
#include <QTemporaryDir>

#include <sstream>

namespace {

std::string trimmed(const std::string &text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The section a line opens, without its brackets; nullopt when it opens none.
std::optional<std::string> sectionOf(const std::string &text) {
    const std::string line = trimmed(text);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return trimmed(line.substr(1, line.size() - 2));
}

} // namespace

// "a=1\r\nb=2" becomes "a=1" ended by "\r\n" and "b=2" with no end. A final line feed does not
// produce an extra empty line.
SettingsDocument SettingsDocument::read(const std::string &bytes) {
    SettingsDocument document;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t feed = bytes.find('\n', start);
        Line line;
        if (feed == std::string::npos) {
            line.text = bytes.substr(start);
            start = bytes.size();
        } else {
            line.text = bytes.substr(start, feed - start);
            line.end = "\n";
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.end = "\r\n";
            }
            start = feed + 1;
        }
        document.lines_.push_back(std::move(line));
    }
    return document;
}

// On failure document is left untouched and reason is set.
bool SettingsDocument::load(const std::string &path, SettingsDocument &document,
                            std::string &reason) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) {
        document = SettingsDocument();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString().toStdString();
        return false;
    }
    document = read(file.readAll().toStdString());
    return true;
}

std::string SettingsDocument::bytes() const {
    std::string text;
    for (const Line &line : lines_)
        text += line.text + line.end;
    return text;
}

// Blank lines, comments, section headers and lines without an equals sign give an empty key, so
// callers must look up a key that is not empty.
std::string SettingsDocument::keyOf(const std::string &text) {
    const std::string line = trimmed(text);
    if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[')
        return {};
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : trimmed(line.substr(0, equals));
}

// The last header at or above the line decides, so a header belongs to its own section, a second
// [test] counts as well, and lines before the first header are in no section.
bool SettingsDocument::inTest(std::size_t line) const {
    std::optional<std::string> section;
    for (std::size_t i = 0; i <= line && i < lines_.size(); ++i)
        if (const auto opened = sectionOf(lines_[i].text))
            section = opened;
    return section && *section == "test";
}

// The first matching line wins, and upper and lower case differ.
int SettingsDocument::lineOf(const std::string &key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (keyOf(lines_[i].text) == key && inTest(i))
            return int(i);
    return -1;
}

std::string SettingsDocument::keyAtLine(std::uint64_t line) const {
    if (line == 0 || line > lines_.size() || !inTest(std::size_t(line - 1)))
        return {};
    return keyOf(lines_[std::size_t(line - 1)].text);
}

std::optional<std::string> SettingsDocument::value(const std::string &key) const {
    const int line = lineOf(key);
    if (line < 0)
        return std::nullopt;
    const std::string &text = lines_[std::size_t(line)].text;
    // The line was found by its key, so it has an equals sign; later ones belong to the value.
    return trimmed(text.substr(text.find('=') + 1));
}

// The first line end found sets the style for added lines, with "\n" for a document that has none.
std::string SettingsDocument::lineEnd() const {
    for (const Line &line : lines_)
        if (!line.end.empty())
            return line.end;
    return "\n";
}

void SettingsDocument::setValue(const std::string &key, const std::optional<std::string> &value) {
    const int line = lineOf(key);
    if (!value) {
        if (line >= 0)
            lines_.erase(lines_.begin() + line);
        return;
    }
    const std::string text = key + " = " + *value;
    if (line >= 0) {
        // Values are compared trimmed, so setting the value a key already has keeps the line's own
        // spacing.
        if (this->value(key) != value)
            lines_[std::size_t(line)].text = text;
        return;
    }
    // After the last key or comment of [test], or in a section of its own at the end.
    int last = -1;
    // In "[test]", "a = 1", "", "[x]" the last match is line index 1, so the new key goes in at 2
    // and the blank line still parts the sections.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (sectionOf(lines_[i].text) == std::optional<std::string>("test") ||
            (inTest(i) && !trimmed(lines_[i].text).empty()))
            last = int(i);
    }
    // A last line without an end would run together with whatever is put after it.
    if (!lines_.empty() && lines_.back().end.empty())
        lines_.back().end = lineEnd();
    if (last < 0) {
        if (!lines_.empty() && !trimmed(lines_.back().text).empty())
            lines_.push_back({"", lineEnd()});
        lines_.push_back({"[test]", lineEnd()});
        last = int(lines_.size()) - 1;
    }
    lines_.insert(lines_.begin() + last + 1, Line{text, lineEnd()});
}

std::vector<Report::Finding> SettingsDocument::findings() const {
    std::vector<Report::Finding> findings;
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(QuizIni::kFileName));
    QFile file(path);
    const std::string text = bytes();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush())
        return findings;
    file.close();
    std::ostringstream written;
    Report report(written, QuizIni::kFileName, &findings);
    std::string reason;
    if (!QuizIniCheck::run(path.toStdString(), report, reason))
        findings.push_back({Report::Severity::Error, 0, 0, reason});
    return findings;
}
