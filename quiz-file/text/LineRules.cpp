#include "text/LineRules.h"

#include "platform/core/CodePage.h"
#include "core/QuizFlow.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

constexpr std::string_view kBlanksAndTabs = " \t";
using EndLineLetters::kAllBlanks;
using EndLineLetters::kLetters;

char lowerAscii(char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }


} // namespace

std::size_t firstInvalidUtf8(std::string_view text, std::u32string *out) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const unsigned char lead = bytes[at];
        std::size_t length;
        char32_t character;
        char32_t least;
        if (lead < 0x80) {
            length = 1, character = lead, least = 0;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, character = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, character = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, character = lead & 0x07, least = 0x10000;
        } else {
            return at;
        }
        if (size - at < length)
            return at;
        for (std::size_t i = 1; i < length; ++i) {
            if (!isContinuation(bytes[at + i]))
                return at;
            character = character << 6 | (bytes[at + i] & 0x3F);
        }
        if (character < least || character > 0x10FFFF ||
            (character >= 0xD800 && character <= 0xDFFF))
            return at;
        if (out != nullptr)
            *out += character;
        at += length;
    }
    return std::string_view::npos;
}

std::string_view trimAikenBlanks(std::string_view text) { return trimmed(text, kAikenBlanks); }

bool isBlank(std::string_view text) { return trimmed(text, kBlanksAndTabs).empty(); }

bool readsAsEndLine(std::string_view text) {
    const std::string_view word = trimmed(text, kBlanksAndTabs);
    if (word.size() != QuizFlow::kEndLine.size() || QuizFlow::isEndLine(text))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(word[i]) != QuizFlow::kEndLine[i])
            return false;
    return true;
}

EndLineLookAlike looksLikeEndLine(std::string_view cp1251) {
    std::string_view rest = trimmed(cp1251, kAllBlanks);
    if (rest.size() < QuizFlow::kEndLine.size() || QuizFlow::isEndLine(cp1251))
        return EndLineLookAlike::No;
    for (std::string_view letters : kLetters) {
        if (letters.find(rest[0]) == std::string_view::npos)
            return EndLineLookAlike::No;
        rest.remove_prefix(1);
    }
    // Then a colon or a full stop, and a number, each may be, with blanks.
    rest = trimmed(rest, kAllBlanks);
    if (!rest.empty() && (rest[0] == ':' || rest[0] == '.'))
        rest = trimmed(rest.substr(1), kAllBlanks);
    const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (digits < rest.size())
        return EndLineLookAlike::No;
    return digits > 0 ? EndLineLookAlike::WordAndNumber : EndLineLookAlike::Word;
}

long long meantNumber(std::string_view text) {
    std::string_view digits = trimmed(text, kAllBlanks);
    if (!digits.empty() && digits[0] == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return -1;
    long long value = 0;
    for (char digit : digits) {
        if (digit < '0' || digit > '9')
            return -1;
        value = value * 10 + (digit - '0');
        // Beyond any number of options a question can have.
        if (value > 1'000'000'000)
            return -1;
    }
    return value;
}

std::string quotedText(std::string_view cp1251) {
    constexpr std::size_t kLongest = 40;
    const std::string_view shown = cp1251.substr(0, kLongest);
    std::string quoted = "\"";
    std::size_t from = 0;
    auto flush = [&](std::size_t to) {
        quoted += decodeCp1251(shown.substr(from, to - from)).toStdString();
        from = to + 1;
    };
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const auto byte = static_cast<unsigned char>(shown[at]);
        if (byte >= 0x20 && byte != 0x7F && byte != 0xA0 && byte != 0xAD)
            continue;
        flush(at);
        if (byte == '\t') {
            quoted += "\\t";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, byte < 0x80 ? "\\x%02X" : "\\u00%02X", byte);
            quoted += escape;
        }
    }
    flush(shown.size());
    if (cp1251.size() > kLongest)
        quoted += "...";
    return quoted + "\"";
}

std::string shellWord(const std::string &text) {
    constexpr std::string_view plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                       "0123456789._/+-=:,@%";
    if (!text.empty() && text.find_first_not_of(plain) == std::string::npos)
        return text;
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}
