#pragma once

#include "text/Cp1251Conversion.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Report;

// A question file saved as UTF-8 (with or without a byte order mark) or as
// UTF-16 (with one), given in pieces and written out in Windows-1251 with
// CR LF line ends (after LF, CR LF or a lone CR alike). Text that is not of
// its encoding is an error at its line and column, and the rest goes
// unread; a character with no Windows-1251 form is one too, each, unless
// replacing finds it a form.
class Recoding {
  public:
    using Write = std::function<void(std::string_view)>;

    Recoding(Report &report, bool replacing, Write write);

    void feed(std::string_view bytes);
    // After the last piece.
    void finish();

  private:
    enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be };

    // Reads the characters of pending_ as far as they are whole.
    void decode(bool atEnd);
    void take(char32_t character);
    void stop(const std::string &text);
    void flush();

    Report &report_;
    Write write_;
    Cp1251Conversion conversion_;
    Encoding encoding_ = Encoding::Unknown;
    std::string pending_;
    std::string out_;
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 1;
    bool afterCr_ = false;
    bool stopped_ = false;
};
