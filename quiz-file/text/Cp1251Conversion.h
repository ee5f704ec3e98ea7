#pragma once

#include "platform/core/Cp1251Transliteration.h"

#include <cstdint>
#include <string>

class Report;

// Characters to Windows-1251 for the converters. A character the code page
// has no byte for is an error at its line and column, naming it and its code
// point; with replacing, the system's transliteration stands for it where it
// has one, with a warning naming both.
class Cp1251Conversion {
  public:
    Cp1251Conversion(Report &report, bool replacing);

    // Appends the character's form to out; false, after the error, where it has none.
    bool append(char32_t character, std::uint64_t line, std::uint64_t column, std::string &out);

    // "U+00D7 ×": a character as messages name it.
    static std::string named(char32_t character);

  private:
    bool replace(char32_t character, std::uint64_t line, std::uint64_t column, std::string &out);

    Report &report_;
    bool replacing_;
    Cp1251Transliteration transliteration_;
};
