/*
 * Asks iconv once for each character and remembers the answer. of() tries the cache and calls
 * lookUp() for a new character; lookUp() switches the calling thread to the object's locale just
 * for the conversion. If the constructor gets no converter, every answer is nullopt; if it gets no
 * locale, the thread's current one applies.
 */
#include "platform/core/Cp1251Transliteration.h"

#include <cerrno>
#include <clocale>

#include <iconv.h>
#include <locale.h>

namespace {

// iconv_open()'s failure, as iconv.h defines it.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)

// The character in UTF-32LE, the form the converter reads.
std::string utf32le(char32_t c) {
    // Lowest byte first: U+20AC gives AC 20 00 00.
    return {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8 & 0xFF),
            static_cast<char>(c >> 16 & 0xFF), static_cast<char>(c >> 24 & 0xFF)};
}

} // namespace

Cp1251Transliteration::Cp1251Transliteration()
    : converter_(::iconv_open("CP1251//TRANSLIT", "UTF-32LE")),
      locale_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {}

Cp1251Transliteration::~Cp1251Transliteration() {
    if (static_cast<iconv_t>(converter_) != kNoConverter)
        ::iconv_close(static_cast<iconv_t>(converter_));
    if (locale_ != nullptr)
        ::freelocale(static_cast<locale_t>(locale_));
}

std::optional<std::string> Cp1251Transliteration::of(char32_t character) {
    const auto known = known_.find(character);
    if (known != known_.end())
        return known->second;
    // A nullopt is stored too, so a character without a form is not converted again.
    return known_[character] = lookUp(character);
}

std::optional<std::string> Cp1251Transliteration::lookUp(char32_t character) {
    const auto converter = static_cast<iconv_t>(converter_);
    // '?' is turned away here because a '?' in the output below means failure.
    if (converter == kNoConverter || character == '?')
        return std::nullopt;
    // iconv transliterates by the tables of the thread's LC_CTYPE locale.
    const locale_t previous =
        locale_ != nullptr ? ::uselocale(static_cast<locale_t>(locale_)) : static_cast<locale_t>(0);
    std::string in = utf32le(character);
    // A form longer than this makes iconv() fail, which gives nullopt.
    char out[64];
    char *from = in.data();
    std::size_t fromLeft = in.size();
    char *to = out;
    std::size_t toLeft = sizeof out;
    const std::size_t done = ::iconv(converter, &from, &fromLeft, &to, &toLeft);
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // previous is 0 when no switch was made, so there is nothing to restore.
    if (previous != static_cast<locale_t>(0))
        ::uselocale(previous);
    const std::string form(out, static_cast<std::size_t>(to - out));
    // Where it has no form, glibc writes '?'.
    if (done == static_cast<std::size_t>(-1) || fromLeft != 0 ||
        form.find('?') != std::string::npos)
        return std::nullopt;
    return form;
}
