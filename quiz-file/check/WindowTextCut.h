#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class WindowFont;

// Where the quiz's window cuts a line of text at its right edge: the question
// group's caption, or an option button's text, in the window's design font
// and sizes (at 96 dpi) and drawn as the window draws them, on one line. It
// loads the font (WindowFont) only for the first line long enough to be cut in
// any font; where the font cannot be loaded, it says so once on standard
// error and takes every text as shown whole.
class WindowTextCut {
  public:
    enum class Place { Caption, Option };

    WindowTextCut();

    // The pixels a text has from its start to the edge that cuts it.
    static int roomAt(Place place);
    // Whether the window may cut the Windows-1251 text: a quick bound that
    // nearly every line passes. False means that it shows all of it.
    // ascii: the text is known to hold no byte from 0x80, whose characters
    // are wider; common: it is known to hold none from 0x80 to 0xBF
    // (isCommonText()).
    bool mayCut(std::string_view cp1251, Place place, bool ascii, bool common) {
        const std::size_t size = cp1251.size();
        if (size <= (ascii ? surelyShownAscii_ : surelyShown_))
            return false;
        if (size <= surelyShownCommon_ && common)
            return false;
        return !fitsByAdvances(cp1251, roomAt(place));
    }
    // Whether the text holds no byte from 0x80 to 0xBF (the signs and the
    // letters of other alphabets, the widest characters among them): every
    // byte is ASCII or a Russian letter, as in nearly every line of a file.
    static bool isCommonText(std::string_view cp1251);
    // How many characters of the Windows-1251 text the window shows whole,
    // std::nullopt when it shows all of them.
    std::optional<std::size_t> shownCharacters(std::string_view cp1251, Place place);

  private:
    void loadFont();
    void measureFont();
    bool fitsByAdvances(std::string_view cp1251, int room);
    // bound: the room less the slack and what the end may add, in quarters of a pixel.
    bool fitsByCharacters(std::string_view cp1251, std::uint64_t bound) const;

    bool loaded_ = false;
    // No text of up to this many bytes is cut; none of ASCII alone.
    std::size_t surelyShown_;
    std::size_t surelyShownAscii_;
    // Nor any of up to this many bytes that isCommonText() passes: 0 until
    // the font is measured.
    std::size_t surelyShownCommon_ = 0;
    const WindowFont *font_ = nullptr; // null once loaded: the font cannot be measured
    // Each byte's advance in quarters of a pixel, rounded up.
    std::array<std::uint8_t, 256> quarters_{};
    // The advance of any printable ASCII character, in quarters of a pixel,
    // and what the wide ones (capitals, "m", "w" and some signs) add to it.
    std::uint8_t asciiQuarters_ = 0;
    std::uint8_t wideQuarters_ = 0;
    // The advance of any byte from 0x80, in quarters of a pixel, by its high
    // four bits (the first eight entries unused).
    std::array<std::uint8_t, 16> highQuarters_{};
    // The tables of the 32-byte bound: the wide ASCII characters by their high
    // and by their low four bits, and highQuarters_, each twice over.
    alignas(32) std::array<std::uint8_t, 96> widthTables_{};
    // What the last character of a text may add to the characters' advances
    // when it is drawn, in quarters of a pixel: a soft hyphen is drawn there as
    // a hyphen, and some letters' ink passes their advance.
    std::uint8_t endQuarters_ = 0;
};

// Sixteen bytes at a time, the last load overlapping: as signed bytes, those
// from 0x80 to 0xBF are the ones below -64.
inline bool WindowTextCut::isCommonText(std::string_view cp1251) {
    const char *bytes = cp1251.data();
    const std::size_t size = cp1251.size();
#ifdef __SSE2__
    if (size >= 16) {
        const __m128i belowCyrillic = _mm_set1_epi8(-64);
        const auto load = [](const char *at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        };
        __m128i seen = _mm_cmplt_epi8(load(bytes + size - 16), belowCyrillic);
        for (std::size_t at = 0; at + 16 < size; at += 16)
            seen = _mm_or_si128(seen, _mm_cmplt_epi8(load(bytes + at), belowCyrillic));
        return _mm_movemask_epi8(seen) == 0;
    }
#endif
    for (std::size_t at = 0; at < size; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 0x80 && byte < 0xC0)
            return false;
    }
    return true;
}
