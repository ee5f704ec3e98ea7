#pragma once

#include <functional>
#include <string>
#include <string_view>

// Text written out as UTF-8 in pieces of about 64 KiB, so that a long text is
// never held twice: ASCII as it is, Windows-1251 decoded a byte at a time.
class Utf8Pieces {
  public:
    using Write = std::function<void(std::string_view)>;

    explicit Utf8Pieces(const Write &write);
    // Writes what is left.
    ~Utf8Pieces();
    Utf8Pieces(const Utf8Pieces &) = delete;
    Utf8Pieces &operator=(const Utf8Pieces &) = delete;

    void ascii(std::string_view text);
    // A Windows-1251 text; each of the ASCII characters escaped is written
    // after a backslash, a line feed as "\n", and a carriage return dropped,
    // where escaped is given: cp1251("a=b", "=") -> "a\=b".
    void cp1251(std::string_view text, std::string_view escaped = {});

  private:
    void flush();

    const Write &write_;
    std::string piece_;
};
