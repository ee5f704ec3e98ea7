#pragma once

#include <QFont>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Where the quiz's window cuts a line of text at its right edge: the question
// group's caption, or an option button's text, in the window's design font
// and sizes (at 96 dpi) and drawn as the window draws them, on one line. It
// needs a QGuiApplication for the font, which it loads only for the first line
// long enough to be cut in any font.
class WindowTextCut {
  public:
    enum class Place { Caption, Option };

    WindowTextCut();

    // The pixels a text has from its start to the edge that cuts it.
    static int roomAt(Place place);
    // The window's font: "MS Sans Serif" at 11 pixels, or the system's
    // substitute for it at that size.
    static QFont windowFont();

    // No text of up to this many bytes is cut: the test on nearly every line.
    std::size_t surelyShown() const { return surelyShown_; }
    // How many characters of the Windows-1251 text the window shows whole,
    // std::nullopt when it shows all of them.
    std::optional<std::size_t> shownCharacters(std::string_view cp1251, Place place);

  private:
    void loadFont();
    bool fitsByAdvances(std::string_view cp1251, int room) const;

    bool loaded_ = false;
    std::size_t surelyShown_;
    QFont font_;
    // Each byte's advance in pixels, at least; the widest character's for
    // those that the drawing may widen (tabs and other control bytes).
    std::array<float, 256> advances_{};
};
