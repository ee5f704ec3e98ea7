#pragma once

#include <string>
#include <string_view>

class QString;

// Windows-1251 text to Unicode. Byte 0x98 has no character in this code page
// and becomes U+FFFD, the replacement character.
QString decodeCp1251(std::string_view bytes);

// The character of one Windows-1251 byte, U+FFFD for 0x98:
// cp1251Character(0xC6) -> U'Ж'.
char16_t cp1251Character(unsigned char byte);

// Unicode to Windows-1251 text. A character without a Windows-1251 form
// becomes '?', which is neither a digit nor a sign.
std::string encodeCp1251(const QString &text);

// The Windows-1251 byte of one character, -1 where the code page has none:
// cp1251Byte(U'Ж') -> 0xC6, cp1251Byte(U'€') -> 0x88, cp1251Byte(U'ä') -> -1.
int cp1251Byte(char32_t character);
