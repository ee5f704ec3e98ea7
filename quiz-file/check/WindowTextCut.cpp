#include "check/WindowTextCut.h"

#include "platform/core/CodePage.h"

#include "ErrorMessages.h"
#include "Messages.h"
#include "check/WindowFont.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <iostream>

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

// The window's design: the question group is 441 pixels wide; its caption
// starts 8 pixels in, and each option button spans from 8 pixels in to 2
// before the group's right edge, its text after the radio indicator and the
// spacing after it (19 pixels in the Windows style).
constexpr int kGroupWidth = 441;
constexpr int kCaptionLeft = 8;
constexpr int kButtonWidth = kGroupWidth - 10;
constexpr int kIndicatorAndSpacing = 19;

// The window draws no more characters than this of a line.
constexpr qsizetype kDrawnCharacters = 4096;

// No character of a sans-serif font at 11 pixels is wider than two of its ems.
constexpr int kWidestBeforeLoading = 2 * WindowFont::kPixels;

// Kerning and the drawing's rounding move a text's width from the sum of its
// characters' advances by less than this many pixels.
constexpr int kSlack = 2;

// The printable ASCII characters wider than most: capitals and "@[\\]^_",
// "m" and "w", and the signs "#$%&'+<=>?~". A byte is one of them when the
// bits of its high and its low four bits' entries meet: each bit stands for
// a run of its high four bits (4 and 5; 2; 3; 6; 7).
constexpr std::uint8_t kWideByHigh[16] = {0, 0, 0x02, 0x04, 0x01, 0x01, 0x08, 0x10};
constexpr std::uint8_t kWideByLow[16] = {
    0x01, 0x01, 0x01, 0x03, 0x03, 0x03, 0x03, 0x13, // "#$%&'" and "w"
    0x01, 0x01, 0x01, 0x03, 0x05, 0x0D, 0x15, 0x05, // "+", "<=>?", "m", "~"
};

bool isWideAscii(unsigned char byte) {
    return (kWideByHigh[byte >> 4] & kWideByLow[byte & 0x0F]) != 0;
}

// What asciiWidthWithAvx2() gives for a text with a byte that is not printable ASCII.
constexpr std::uint64_t kNotAscii = ~std::uint64_t{0};

#ifdef __x86_64__
// The width of printable ASCII text of 32 bytes or more, in quarters of a
// pixel, 32 bytes at a time: each byte counts as the widest character of its
// kind, narrow or wide (see isWideAscii()). kNotAscii for any other byte.
[[gnu::target("avx2")]] std::uint64_t asciiWidthWithAvx2(const char *bytes, std::size_t size,
                                                         std::uint8_t narrowQuarters,
                                                         std::uint8_t wideQuarters) {
    // The mask of the last 32 bytes that were not counted before them.
    static const char kLastOf[64] = {
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const __m256i byHigh = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(kWideByHigh)));
    const __m256i byLow =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(kWideByLow)));
    const __m256i fourBits = _mm256_set1_epi8(0x0F);
    const __m256i narrow = _mm256_set1_epi8(static_cast<char>(narrowQuarters));
    const __m256i extra = _mm256_set1_epi8(static_cast<char>(wideQuarters));
    const __m256i space = _mm256_set1_epi8(0x20);
    const __m256i del = _mm256_set1_epi8(0x7F);
    const __m256i zero = _mm256_setzero_si256();
    __m256i sums = zero;
    __m256i unusual = zero;
    for (std::size_t at = 0; at < size; at += 32) {
        const bool whole = at + 32 <= size;
        const __m256i x =
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + (whole ? at : size - 32)));
        const __m256i counted =
            whole ? _mm256_set1_epi8(-1)
                  : _mm256_loadu_si256(reinterpret_cast<const __m256i *>(kLastOf + (size - at)));
        // Bytes from 0x80 and controls are below 0x20 as signed bytes.
        unusual = _mm256_or_si256(
            unusual, _mm256_or_si256(_mm256_cmpgt_epi8(space, x), _mm256_cmpeq_epi8(x, del)));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(x, 4), fourBits);
        const __m256i low = _mm256_and_si256(x, fourBits);
        const __m256i narrowOnes = _mm256_cmpeq_epi8(
            _mm256_and_si256(_mm256_shuffle_epi8(byHigh, high), _mm256_shuffle_epi8(byLow, low)),
            zero);
        const __m256i quarters = _mm256_and_si256(
            counted, _mm256_add_epi8(narrow, _mm256_andnot_si256(narrowOnes, extra)));
        sums = _mm256_add_epi64(sums, _mm256_sad_epu8(quarters, zero));
    }
    if (_mm256_movemask_epi8(unusual) != 0)
        return kNotAscii;
    alignas(32) std::uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i *>(lanes), sums);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

bool hasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

int smallestRoom() {
    return std::min(WindowTextCut::roomAt(WindowTextCut::Place::Caption),
                    WindowTextCut::roomAt(WindowTextCut::Place::Option));
}

} // namespace

int WindowTextCut::roomAt(Place place) {
    return place == Place::Caption ? kGroupWidth - kCaptionLeft
                                   : kButtonWidth - kIndicatorAndSpacing;
}

WindowTextCut::WindowTextCut()
    : surelyShown_(static_cast<std::size_t>(smallestRoom() / kWidestBeforeLoading)),
      surelyShownAscii_(surelyShown_) {}

// The font is measured once in a process: the checks of several files share it.
void WindowTextCut::loadFont() {
    static const WindowTextCut measured = [] {
        WindowTextCut cut;
        cut.measureFont();
        return cut;
    }();
    *this = measured;
}

void WindowTextCut::measureFont() {
    loaded_ = true;
    QString reason;
    font_ = WindowFont::load(reason);
    if (font_ == nullptr) {
        printError(std::cerr, Messages::tr("the quiz window's font cannot be measured (%1): texts "
                                           "that the window cuts are not found")
                                  .arg(reason)
                                  .toStdString());
        return;
    }
    qreal widest = 0;
    qreal widestAscii = 0;
    qreal atEnd = 0;
    std::array<qreal, 256> advances{};
    for (int byte = 0; byte < 0x100; ++byte) {
        const char character = static_cast<char>(byte);
        const QString text = decodeCp1251(std::string_view(&character, 1));
        // A control byte as drawn (a tab as wide as a blank, not to a tab stop).
        const qreal drawn = font_->drawnWidth(text);
        advances[byte] = byte < 0x20 ? drawn : font_->advance(text);
        atEnd = std::max(atEnd, drawn - advances[byte]);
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
    endQuarters_ = static_cast<std::uint8_t>(std::ceil(atEnd * 4));
    asciiQuarters_ = static_cast<std::uint8_t>(std::ceil(ascii * 4));
    wideQuarters_ = static_cast<std::uint8_t>(std::max(0.0, std::ceil(wide * 4) - asciiQuarters_));
    surelyShown_ = static_cast<std::size_t>(smallestRoom() / widest);
    surelyShownAscii_ = static_cast<std::size_t>(smallestRoom() / widestAscii);
}

bool WindowTextCut::fitsByCharacters(std::string_view cp1251, std::uint64_t bound) const {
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
    return sums[0] + sums[1] + sums[2] + sums[3] <= bound;
}

// Printable ASCII text of 32 bytes or more is bounded by kinds of characters, 32 bytes at a time;
// other text character by character.
bool WindowTextCut::fitsByAdvances(std::string_view cp1251, int room) {
    if (!loaded_)
        loadFont();
    if (font_ == nullptr)
        return true;
    const int quarters = (room - kSlack) * 4 - endQuarters_;
    const std::uint64_t bound = quarters > 0 ? static_cast<std::uint64_t>(quarters) : 0;
#ifdef __x86_64__
    static const bool avx2 = hasAvx2();
    if (cp1251.size() >= 32 && avx2) {
        const std::uint64_t width =
            asciiWidthWithAvx2(cp1251.data(), cp1251.size(), asciiQuarters_, wideQuarters_);
        if (width != kNotAscii)
            return width <= bound;
    }
#endif
    return fitsByCharacters(cp1251, bound);
}

std::optional<std::size_t> WindowTextCut::shownCharacters(std::string_view cp1251, Place place) {
    if (!loaded_)
        loadFont();
    if (font_ == nullptr)
        return std::nullopt;
    const int room = roomAt(place);
    const QString drawn = decodeCp1251(cp1251.substr(0, kDrawnCharacters));
    auto fits = [&](qsizetype count) { return font_->drawnWidth(drawn.left(count)) <= room; };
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
