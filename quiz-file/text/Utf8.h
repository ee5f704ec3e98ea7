#pragma once

#include <cstddef>
#include <string_view>

// The UTF-8 character at text[at]: its length in bytes, with the character in
// out, or 0 where no whole, well-formed character starts there (a stray or
// missing continuation byte, an overlong form, a surrogate, above U+10FFFF).
// utf8CharacterAt("a\xD0\x96", 1, c) -> 2, c == U'Ж'; utf8CharacterAt("\xD0", 0, c) -> 0.
inline std::size_t utf8CharacterAt(std::string_view text, std::size_t at, char32_t &out) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, out = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, out = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, out = lead & 0x07, least = 0x10000;
    else
        return 0;
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        out = out << 6 | (byte & 0x3F);
    }
    if (out < least || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF))
        return 0;
    return length;
}
