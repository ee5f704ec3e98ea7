// sumtext-table: runs SumText on cases given as JSON lines.
//
// Each line of standard input is an array of two strings, ["text1", "text2"],
// in which every character from U+0000 to U+00FF stands for the byte of that
// value. For each line one JSON line is written to standard output:
//     {"result": "    5.00"}
//     {"error": "EOverflow", "message": "Floating point overflow"}
// (likewise EInvalidOp and EConvertError), every byte of a result or a message
// written back as the character of that value.
//
// A line that is not such an array (not JSON, not two strings, or a character
// above U+00FF) stops the tool: a message naming the line goes to standard
// error and the exit status is 2. The exit status is 0 otherwise.
#include "adder/NumberText.h"
#include "platform/core/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <iostream>
#include <optional>
#include <string>

namespace {

std::optional<std::string> bytesOf(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    return bytes;
}

// The bytes as a JSON string, each byte the character of its value, escaped
// by Qt's JSON writer.
QByteArray jsonString(const std::string &bytes) {
    const QString characters =
        QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QByteArray array = QJsonDocument(QJsonArray{characters}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// The answer line, spaced as in {"error": "EOverflow", "message": "..."}.
QByteArray answer(const std::string &text1, const std::string &text2) {
    try {
        return "{\"result\": " + jsonString(SumText(text1, text2)) + "}";
    } catch (const Exception &error) {
        return "{\"error\": " + jsonString(error.className()) +
               ", \"message\": " + jsonString(error.message()) + "}";
    }
}

} // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        const QJsonDocument document = QJsonDocument::fromJson(
            QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())));
        const QJsonArray array = document.array();
        std::optional<std::string> text1;
        std::optional<std::string> text2;
        if (document.isArray() && array.size() == 2) {
            text1 = bytesOf(array.at(0));
            text2 = bytesOf(array.at(1));
        }
        if (!text1 || !text2) {
            std::cerr << "sumtext-table: line " << number
                      << " is not an array of two strings of characters U+0000 to U+00FF\n";
            return 2;
        }
        const QByteArray json = answer(*text1, *text2);
        std::cout.write(json.data(), json.size()) << '\n';
        // Answers go out as soon as no more input is waiting, so that a
        // caller may also send one line and wait for its answer.
        if (std::cin.rdbuf()->in_avail() <= 0)
            std::cout.flush();
    }
    return 0;
}
