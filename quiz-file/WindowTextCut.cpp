#include "WindowTextCut.h"

#include "CodePage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cmath>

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

constexpr int kSlack = 2;

// The printable ASCII characters wider than most: capitals and "@[\\]^_",
// "m" and "w", and the signs "#$%&'+<=>?~".
bool isWideAscii(unsigned char byte) {
    return (byte & 0xE0) == 0x40 || (byte & 0xFC) == 0x24 || (byte & 0xFC) == 0x3C || byte == '#' ||
           byte == '+' || byte == '~' || byte == 'm' || byte == 'w';
}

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
    : surelyShown_(static_cast<std::size_t>(smallestRoom() / kWidestBeforeLoading)),
      surelyShownAscii_(surelyShown_) {}

void WindowTextCut::loadFont() {
    loaded_ = true;
    font_ = windowFont();
    const QFontMetricsF metrics(font_);
    qreal widest = 0;
    qreal widestAscii = 0;
    std::array<qreal, 256> advances{};
    for (int byte = 0; byte < 0x100; ++byte) {
        const char character = static_cast<char>(byte);
        const QString text = decodeCp1251(std::string_view(&character, 1));
        // A control byte as drawn (a tab as wide as a blank, not to a tab stop).
        advances[byte] =
            byte < 0x20 ? metrics.size(kDrawFlags, text).width() : metrics.horizontalAdvance(text);
        widest = std::max(widest, advances[byte]);
        if (byte < 0x80)
            widestAscii = std::max(widestAscii, advances[byte]);
    }
    qreal ascii = 0;
    qreal wide = 0;
    for (int byte = 0; byte < 0x100; ++byte) {
        quarters_[byte] = static_cast<std::uint8_t>(std::ceil(advances[byte] * 4));
        if (byte < 0x20 || byte >= 0x7F)
            continue;
        qreal &kind = isWideAscii(static_cast<unsigned char>(byte)) ? wide : ascii;
        kind = std::max(kind, advances[byte]);
    }
    asciiQuarters_ = static_cast<std::uint8_t>(std::ceil(ascii * 4));
    wideQuarters_ = static_cast<std::uint8_t>(std::max(0.0, std::ceil(wide * 4) - asciiQuarters_));
    surelyShown_ = static_cast<std::size_t>(smallestRoom() / widest);
    surelyShownAscii_ = static_cast<std::size_t>(smallestRoom() / widestAscii);
}

// Kerning and the drawing's rounding move a text's width from the sum of its
// characters' advances by less than kSlack pixels.
bool WindowTextCut::fitsByCharacters(std::string_view cp1251, int room) const {
    const auto *bytes = reinterpret_cast<const unsigned char *>(cp1251.data());
    const std::size_t size = cp1251.size();
    // Four sums, so that the additions do not wait for each other.
    std::uint64_t sums[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    for (; at + 4 <= size; at += 4)
        for (int i = 0; i < 4; ++i)
            sums[i] += quarters_[bytes[at + i]];
    for (; at < size; ++at)
        sums[0] += quarters_[bytes[at]];
    return sums[0] + sums[1] + sums[2] + sums[3] <= static_cast<std::uint64_t>(room - kSlack) * 4;
}

// Printable ASCII text, 16 bytes at a time: each byte counts as the widest
// ASCII character of its kind, narrow or wide. Any other byte leaves it to
// fitsByCharacters().
bool WindowTextCut::fitsByAdvances(std::string_view cp1251, int room) {
    if (!loaded_)
        loadFont();
#ifdef __SSE2__
    const char *bytes = cp1251.data();
    const std::size_t size = cp1251.size();
    if (size < 16)
        return fitsByCharacters(cp1251, room);
    const __m128i narrow = _mm_set1_epi8(static_cast<char>(asciiQuarters_));
    const __m128i extra = _mm_set1_epi8(static_cast<char>(wideQuarters_));
    __m128i sums = _mm_setzero_si128();
    __m128i unusual = _mm_setzero_si128();
    auto is = [](__m128i x, char byte) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(byte)); };
    auto within = [](__m128i x, char mask, char value) {
        return _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(mask)), _mm_set1_epi8(value));
    };
    auto add = [&](__m128i x, __m128i counted) {
        // Bytes from 0x80 and controls are below 0x20 as signed bytes.
        unusual = _mm_or_si128(unusual,
                               _mm_or_si128(_mm_cmplt_epi8(x, _mm_set1_epi8(0x20)), is(x, 0x7F)));
        __m128i wide = _mm_or_si128(within(x, '\xE0', 0x40), within(x, '\xFC', 0x24));
        wide = _mm_or_si128(wide, _mm_or_si128(within(x, '\xFC', 0x3C), is(x, '#')));
        wide = _mm_or_si128(wide, _mm_or_si128(is(x, '+'), is(x, '~')));
        wide = _mm_or_si128(wide, _mm_or_si128(is(x, 'm'), is(x, 'w')));
        const __m128i quarters =
            _mm_and_si128(counted, _mm_add_epi8(narrow, _mm_and_si128(wide, extra)));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(quarters, _mm_setzero_si128()));
    };
    const __m128i all = _mm_set1_epi8(-1);
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16)
        add(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at)), all);
    if (at < size) {
        // The last 16 bytes, but for those already counted.
        alignas(16) static const char kLastOf[32] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                                     0,  0,  0,  0,  0,  -1, -1, -1, -1, -1, -1,
                                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        const std::size_t left = size - at;
        add(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + size - 16)),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(kLastOf + left)));
    }
    if (_mm_movemask_epi8(unusual) != 0)
        return fitsByCharacters(cp1251, room);
    std::uint64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), sums);
    return lanes[0] + lanes[1] <= static_cast<std::uint64_t>(room - kSlack) * 4;
#else
    return fitsByCharacters(cp1251, room);
#endif
}

std::optional<std::size_t> WindowTextCut::shownCharacters(std::string_view cp1251, Place place) {
    if (!loaded_)
        loadFont();
    const int room = roomAt(place);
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
