#include "WindowTextCut.h"

#include "CodePage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

// The window's design: the question group is 441 pixels wide; its caption
// starts 8 pixels in, and each option button spans from 8 pixels in to 2
// before the group's right edge, its text after the radio indicator and the
// spacing after it (19 pixels in the Windows style).
constexpr int kFontPixels = 11;
constexpr int kGroupWidth = 441;
constexpr int kCaptionLeft = 8;
constexpr int kButtonWidth = kGroupWidth - 10;
constexpr int kIndicatorAndSpacing = 19;

// The window draws no more characters than this of a line.
constexpr qsizetype kDrawnCharacters = 4096;

// No character of a sans-serif font at 11 pixels is wider than two of its ems.
constexpr int kWidestBeforeLoading = 2 * kFontPixels;

// How the window draws each text: on one line, "&" marking an access key.
constexpr int kDrawFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

int smallestRoom() {
    return std::min(WindowTextCut::roomAt(WindowTextCut::Place::Caption),
                    WindowTextCut::roomAt(WindowTextCut::Place::Option));
}

} // namespace

int WindowTextCut::roomAt(Place place) {
    return place == Place::Caption ? kGroupWidth - kCaptionLeft
                                   : kButtonWidth - kIndicatorAndSpacing;
}

QFont WindowTextCut::windowFont() {
    const QString designed = QStringLiteral("MS Sans Serif");
    QFont font;
    font.setFamilies(QStringList{designed});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPixels);
    if (!QFontDatabase::hasFamily(designed))
        font.setFamilies(QStringList{QFontInfo(font).family()});
    return font;
}

WindowTextCut::WindowTextCut()
    : surelyShown_(static_cast<std::size_t>(smallestRoom() / kWidestBeforeLoading)) {}

void WindowTextCut::loadFont() {
    loaded_ = true;
    font_ = windowFont();
    const QFontMetricsF metrics(font_);
    float widest = 0;
    for (int byte = 0x20; byte < 0x100; ++byte) {
        const char character = static_cast<char>(byte);
        advances_[byte] = static_cast<float>(
            metrics.horizontalAdvance(decodeCp1251(std::string_view(&character, 1))));
        widest = std::max(widest, advances_[byte]);
    }
    for (int byte = 0; byte < 0x20; ++byte)
        advances_[byte] = widest;
    advances_[0x7F] = widest;
    surelyShown_ = static_cast<std::size_t>(smallestRoom() / widest);
}

// Kerning and the drawing's rounding move a text's width from the sum of its
// characters' advances by less than this.
bool WindowTextCut::fitsByAdvances(std::string_view cp1251, int room) const {
    constexpr float kSlack = 2;
    float width = 0;
    for (char byte : cp1251)
        width += advances_[static_cast<unsigned char>(byte)];
    return width <= room - kSlack;
}

std::optional<std::size_t> WindowTextCut::shownCharacters(std::string_view cp1251, Place place) {
    if (!loaded_)
        loadFont();
    const int room = roomAt(place);
    if (cp1251.size() <= surelyShown_ || fitsByAdvances(cp1251, room))
        return std::nullopt;
    const QString drawn = decodeCp1251(cp1251.substr(0, kDrawnCharacters));
    const QFontMetricsF metrics(font_);
    auto fits = [&](qsizetype count) {
        return metrics.size(kDrawFlags, drawn.left(count)).width() <= room;
    };
    if (fits(drawn.size()))
        return std::nullopt;
    // The longest start that fits: fits(low) holds, fits(high) does not.
    qsizetype low = 0;
    qsizetype high = drawn.size();
    while (high - low > 1) {
        const qsizetype middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return static_cast<std::size_t>(low);
}
