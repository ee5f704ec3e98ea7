#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Rules on the bytes of one line, shared by the checker and the converters.

// Whether every byte is below 0x80. It runs for every line the checker reads:
// a line of up to 32 bytes takes two loads, overlapping where it is shorter.
inline bool isAscii(std::string_view text) {
    const char *bytes = text.data();
    const std::size_t size = text.size();
    if (size < 8) {
        unsigned seen = 0;
        for (std::size_t at = 0; at < size; ++at)
            seen |= static_cast<unsigned char>(bytes[at]);
        return seen < 0x80;
    }
#ifdef __SSE2__
    if (size >= 16) {
        __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + size - 16));
        for (std::size_t at = 0; at + 16 < size; at += 16)
            seen =
                _mm_or_si128(seen, _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at)));
        return _mm_movemask_epi8(seen) == 0;
    }
#endif
    std::uint64_t seen;
    std::memcpy(&seen, bytes + size - 8, 8);
    for (std::size_t at = 0; at + 8 < size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        seen |= word;
    }
    return (seen & 0x8080808080808080u) == 0;
}

// Whether the text holds the byte: for a line up to 32 bytes long, two
// overlapping loads, as isAscii() reads it, and no call.
inline bool holdsByte(std::string_view text, char byte) {
    const char *bytes = text.data();
    const std::size_t size = text.size();
#ifdef __SSE2__
    if (size >= 16) {
        const __m128i wanted = _mm_set1_epi8(byte);
        __m128i seen = _mm_cmpeq_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + size - 16)), wanted);
        for (std::size_t at = 0; at + 16 < size; at += 16)
            seen = _mm_or_si128(
                seen, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at)),
                                     wanted));
        return _mm_movemask_epi8(seen) != 0;
    }
#endif
    bool seen = false;
    for (std::size_t at = 0; at < size; ++at)
        seen |= bytes[at] == byte;
    return seen;
}

// Where the text stops being UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF), std::string_view::npos when it is UTF-8 to its end. Each
// character goes to out when it is given, as far as the text is UTF-8.
// firstInvalidUtf8("a\xD0\x96") -> npos; firstInvalidUtf8("a\xE0\xE0") -> 1.
std::size_t firstInvalidUtf8(std::string_view text, std::u32string *out = nullptr);

// Whether c is one of the few characters of set: a loop of its own, since the
// library's search calls memchr for every character it looks at.
template <class Char> bool isOneOf(std::basic_string_view<Char> set, Char c) {
    for (const Char member : set)
        if (member == c)
            return true;
    return false;
}

// Where text has its first character that is not one of blanks, from `from`
// on; text.size() where there is none.
template <class Char>
std::size_t firstNotOf(std::basic_string_view<Char> text, std::basic_string_view<Char> blanks,
                       std::size_t from = 0) {
    while (from < text.size() && isOneOf(blanks, text[from]))
        ++from;
    return std::min(from, text.size());
}

// The text without the characters of blanks at either end: trimmed(" a b\t", " \t") -> "a b".
template <class Char>
std::basic_string_view<Char> trimmed(std::basic_string_view<Char> text,
                                     std::basic_string_view<Char> blanks) {
    const std::size_t first = firstNotOf(text, blanks);
    std::size_t end = text.size();
    while (end > first && isOneOf(blanks, text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

// The blanks that the Aiken format trims from both ends of a line.
constexpr std::string_view kAikenBlanks(" \t\n\r\0\x0B", 6);
constexpr std::u32string_view kAikenBlanks32(U" \t\n\r\0\x0B", 6);

std::string_view trimAikenBlanks(std::string_view text);

// Whether the text holds nothing but blanks and tabs (an empty text does).
bool isBlank(std::string_view text);

// Whether a line would be the end line "otvet" but for case or blanks around it:
// "Otvet", "otvet ", " OTVET\t" -> true; "otvet", "otvety" -> false.
bool readsAsEndLine(std::string_view text);

// Whether a Windows-1251 line is meant as the end line "otvet", which the quiz
// compares exactly, but is not it: another case, blanks around it, Cyrillic
// letters for Latin ones (the word "ответ" is "otvet" letter by letter), or a
// colon, a full stop or a number after it.
//   "Otvet", "ОТВЕТ", "оtvet" (a Cyrillic о), "otvet:" -> Word
//   "Ответ: 2", "otvet 1"                               -> WordAndNumber
//   "otvet", "otvety", "ответы"                         -> No
enum class EndLineLookAlike { No, Word, WordAndNumber };
EndLineLookAlike looksLikeEndLine(std::string_view cp1251);
// What check, export and import say of an option that looksLikeEndLine() takes
// (look not No), in the user's language:
//   "\"Otvet\" is not the end line \"otvet\", which the quiz compares exactly: ..."
std::string endLineLookAlikeText(EndLineLookAlike look, std::string_view cp1251);

namespace EndLineLetters {
// Blanks, tabs and the no-break space of Windows-1251, which looks like a blank.
inline constexpr std::string_view kAllBlanks = " \t\xA0";
// The letters that stand for those of "otvet", at each place: the Latin one in
// either case, and the Cyrillic ones that look alike or transliterate to it
// (о, т, в, е), in either case; a zero looks like the o.
inline constexpr std::string_view kLetters[] = {"oO0\xEE\xCE", "tT\xF2\xD2", "vV\xE2\xC2",
                                                "eE\xE5\xC5", "tT\xF2\xD2"};
// The bytes that may start a line that looksLikeEndLine() takes, or the end
// line itself: a blank, or a letter of the first place.
inline constexpr std::array<bool, 256> kStarts = [] {
    std::array<bool, 256> starts{};
    for (const std::string_view bytes : {kAllBlanks, kLetters[0]})
        for (const char byte : bytes)
            starts[static_cast<unsigned char>(byte)] = true;
    return starts;
}();
} // namespace EndLineLetters

// A quick test that nearly every line fails, made from looksLikeEndLine()'s own
// letters: false only where that finds nothing and the line is not "otvet".
inline bool mayLookLikeEndLine(std::string_view cp1251) {
    return cp1251.size() >= std::size(EndLineLetters::kLetters) &&
           EndLineLetters::kStarts[static_cast<unsigned char>(cp1251[0])];
}

// The number an answer line means, read leniently: blanks (no-break spaces
// too) around it, a "+" and leading zeros allowed, as a teacher would read it.
// " 2", "+2", "02", "2\xA0" -> 2; "2a", "", "-1", "99999999999" -> -1.
long long meantNumber(std::string_view text);

// A text as it may stand in a message: decoded from Windows-1251 to UTF-8,
// cut after 40 characters with "...", in quotes. Characters that cannot be
// seen are written out: a tab as \t, a no-break space as \u00A0, a control
// byte as \x01, so that "2<no-break space>" reads "2\u00A0".
std::string quotedText(std::string_view cp1251);

// UTF-8 text, such as a file name or a field of a result file, as it may
// reach a terminal: what quotedText() writes out is written out the same way,
// and so are the characters that reorder or hide text (U+200B to U+200F,
// U+2028 to U+202E, U+2066 to U+2069) and each byte that is no UTF-8, so that
// no text can move the cursor, erase a line or fake one. Not quoted, not cut.
//   R"(a<ESC>[2K<LF>b)" -> R"(a\x1B[2K\x0Ab)";  "\xFF.json" -> R"(\xFF.json)"
std::string shownText(std::string_view utf8);

// A word that a POSIX shell reads back as text: "1.dat" -> 1.dat,
// "my file.dat" -> 'my file.dat', "it's" -> 'it'\''s'.
std::string shellWord(const std::string &text);
