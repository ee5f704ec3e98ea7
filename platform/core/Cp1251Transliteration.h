#pragma once

#include <optional>
#include <string>
#include <unordered_map>

// The system's transliteration (iconv's, in the C.UTF-8 locale so that it is
// the same for every user) of characters that Windows-1251 has no byte for:
// of(U'×') -> "x", of(U'½') -> " 1/2 ", of(U'中') -> nullopt.
class Cp1251Transliteration {
  public:
    Cp1251Transliteration();
    ~Cp1251Transliteration();
    Cp1251Transliteration(const Cp1251Transliteration &) = delete;
    Cp1251Transliteration &operator=(const Cp1251Transliteration &) = delete;

    // The Windows-1251 bytes that stand for the character, nullopt where
    // iconv has none.
    std::optional<std::string> of(char32_t character);

  private:
    std::optional<std::string> lookUp(char32_t character);

    void *converter_; // iconv_t
    void *locale_;    // locale_t, 0 where C.UTF-8 is missing
    std::unordered_map<char32_t, std::optional<std::string>> known_;
};
