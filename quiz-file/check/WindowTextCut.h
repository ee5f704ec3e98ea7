#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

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
    // are wider.
    bool mayCut(std::string_view cp1251, Place place, bool ascii) {
        return cp1251.size() > (ascii ? surelyShownAscii_ : surelyShown_) &&
               !fitsByAdvances(cp1251, roomAt(place));
    }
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
    // What the last character of a text may add to the characters' advances
    // when it is drawn, in quarters of a pixel: a soft hyphen is drawn there as
    // a hyphen, and some letters' ink passes their advance.
    std::uint8_t endQuarters_ = 0;
};
