/*
 * Tests and rewrites single texts by their bytes; no call leaves state for the next. The tests
 * find where UTF-8 breaks off, tell a near miss of the end line from the exact one, and read an
 * answer's number; bad input gives a position, No or -1. The rest makes text fit to print:
 * quotedText() takes Windows-1251 and shownText() takes UTF-8, and both write hidden characters
 * out through writeOut(). shellWord() quotes for a shell instead.
 */
#include "text/LineRules.h"

#include "Messages.h"
#include "core/QuizFlow.h"
#include "platform/core/CodePage.h"
#include "text/Utf8.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

constexpr std::string_view kBlanksAndTabs = " \t";
using EndLineLetters::kAllBlanks;
using EndLineLetters::kLetters;

char lowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

} // namespace

std::size_t firstInvalidUtf8(std::string_view text, std::u32string *out) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const unsigned char lead = bytes[at];
        // Most characters are ASCII or of two bytes (Cyrillic letters among
        // them), which are valid whenever the second byte continues the first.
        if (lead < 0x80) {
            if (out != nullptr)
                *out += lead;
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && at + 1 < size && isContinuation(bytes[at + 1])) {
            if (out != nullptr)
                *out += static_cast<char32_t>((lead & 0x1F) << 6 | (bytes[at + 1] & 0x3F));
            at += 2;
            continue;
        }
        // Longer characters come here, and so does a two-byte lead whose second byte is missing or
        // wrong. least is the smallest value that needs the length: E0 80 80 decodes to 0, below
        // 0x800, so it is an overlong form.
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
        // Only the whole value shows these: ED A0 80 has good continuation bytes but gives 0xD800,
        // a surrogate, and F4 90 80 80 gives 0x110000.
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
    // isEndLine() gets the untrimmed text, so that "otvet " with its blank is not taken for the
    // exact line.
    if (word.size() != QuizFlow::kEndLine.size() || QuizFlow::isEndLine(text))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(word[i]) != QuizFlow::kEndLine[i])
            return false;
    return true;
}

EndLineLookAlike looksLikeEndLine(std::string_view cp1251) {
    std::string_view rest = trimmed(cp1251, kAllBlanks);
    // The size test also lets the loop below take rest[0] once for each letter without running out
    // of bytes.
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
    // The search gives npos when rest is empty or all digits, and min() turns that into the size.
    // "Ответ: 2" leaves "2" here, so digits is 1, the whole of it; "ответы" leaves one letter, so
    // digits is 0 and the answer is No.
    const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (digits < rest.size())
        return EndLineLookAlike::No;
    return digits > 0 ? EndLineLookAlike::WordAndNumber : EndLineLookAlike::Word;
}

std::string endLineLookAlikeText(EndLineLookAlike look, std::string_view cp1251) {
    const QString text =
        look == EndLineLookAlike::WordAndNumber
            ? Messages::tr("%1 is not the end line \"otvet\", which the quiz compares exactly: "
                           "it is shown as an option; write \"otvet\" alone on its line and the "
                           "answer's number on the next")
            : Messages::tr("%1 is not the end line \"otvet\", which the quiz compares exactly: "
                           "it is shown as an option");
    return text.arg(QString::fromStdString(quotedText(cp1251))).toStdString();
}

long long meantNumber(std::string_view text) {
    std::string_view digits = trimmed(text, kAllBlanks);
    // One plus sign is taken and nothing is trimmed after it, so "+", "++2" and "+ 2" all give -1.
    if (!digits.empty() && digits[0] == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return -1;
    long long value = 0;
    for (char digit : digits) {
        if (digit < '0' || digit > '9')
            return -1;
        // The limit is tested after each digit, so value is at most 1'000'000'000 before it is
        // multiplied and cannot overflow, however long the text.
        value = value * 10 + (digit - '0');
        // Beyond any number of options a question can have.
        if (value > 1'000'000'000)
            return -1;
    }
    return value;
}

namespace {

// Whether a character cannot be seen, or acts on the terminal, when printed.
bool isWrittenOut(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xA0 || c == 0xAD ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// A tab as \t, an ASCII control as \x01, any other as \u00A0.
void writeOut(std::string &text, char32_t c) {
    if (c == '\t') {
        text += "\\t";
        return;
    }
    char escape[12];
    std::snprintf(escape, sizeof escape, c < 0x80 ? "\\x%02X" : "\\u%04X",
                  static_cast<unsigned>(c));
    text += escape;
}

} // namespace

std::string quotedText(std::string_view cp1251) {
    constexpr std::size_t kLongest = 40;
    // One byte is one character in Windows-1251, so this cut cannot split a character.
    const std::string_view shown = cp1251.substr(0, kLongest);
    std::string quoted = "\"";
    std::size_t from = 0;
    auto flush = [&](std::size_t to) {
        quoted += decodeCp1251(shown.substr(from, to - from)).toStdString();
        from = to + 1;
    };
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const auto byte = static_cast<unsigned char>(shown[at]);
        // Of the bytes from 0x80, only these two are the written-out characters of the same number.
        if (byte >= 0x80 ? byte != 0xA0 && byte != 0xAD : !isWrittenOut(byte))
            continue;
        flush(at);
        writeOut(quoted, byte);
    }
    flush(shown.size());
    if (cp1251.size() > kLongest)
        quoted += "...";
    return quoted + "\"";
}

std::string shownText(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = utf8CharacterAt(utf8, at, c);
        // One byte is written out and the next is tried afresh, so a good character after a broken
        // one is kept: D0 D0 96 reads as \xD0 and then Ж.
        if (length == 0) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(utf8[at]));
            shown += escape;
            ++at;
            continue;
        }
        if (isWrittenOut(c))
            writeOut(shown, c);
        else
            shown.append(utf8, at, length);
        at += length;
    }
    return shown;
}

std::string shellWord(const std::string &text) {
    constexpr std::string_view plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                       "0123456789._/+-=:,@%";
    // An empty text must go on to the quotes, or the shell would see no word at all.
    if (!text.empty() && text.find_first_not_of(plain) == std::string::npos)
        return text;
    std::string word = "'";
    // Between single quotes only the quote itself is special: each one closes the string, adds an
    // escaped quote and opens it again.
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}
