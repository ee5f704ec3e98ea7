#include "check/WindowTextCut.h"

#include "core/QuizWindowLayout.h"
#include "platform/core/CodePage.h"
#include "platform/core/RadioGroupLayout.h"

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

// The window's question group, laid out as its component lays a radio group out.
constexpr int kGroupWidth = QuizWindowLayout::kQuestionGroupWidth;
constexpr int kButtonWidth = kGroupWidth - RadioGroupLayout::kButtonWidthLess;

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

// What widthWithAvx2() gives for a text with a control character.
constexpr std::uint64_t kUnbounded = ~std::uint64_t{0};

#ifdef __x86_64__
// The bounds of widthWithAvx2() as vectors, and its sums.
struct VectorWidths {
    __m256i byHigh, byLow, highWidths, fourBits, narrow, extra, lastControl, del, zero;
    __m256i sums, unusual;
};

// Adds the counted bytes of x to the sums (see widthWithAvx2()).
[[gnu::target("avx2"), gnu::always_inline]] inline void addWidths(VectorWidths &w, __m256i x,
                                                                  __m256i counted) {
    const __m256i control =
        _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(x, w.lastControl), w.lastControl),
                        _mm256_cmpeq_epi8(x, w.del));
    w.unusual = _mm256_or_si256(w.unusual, _mm256_and_si256(counted, control));
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(x, 4), w.fourBits);
    const __m256i low = _mm256_and_si256(x, w.fourBits);
    const __m256i narrowOnes = _mm256_cmpeq_epi8(
        _mm256_and_si256(_mm256_shuffle_epi8(w.byHigh, high), _mm256_shuffle_epi8(w.byLow, low)),
        w.zero);
    const __m256i ascii = _mm256_add_epi8(w.narrow, _mm256_andnot_si256(narrowOnes, w.extra));
    // Bytes from 0x80 have their top bit set, which picks their own bound.
    const __m256i quarters = _mm256_and_si256(
        counted, _mm256_blendv_epi8(ascii, _mm256_shuffle_epi8(w.highWidths, high), x));
    w.sums = _mm256_add_epi64(w.sums, _mm256_sad_epu8(quarters, w.zero));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i loadBytes(const char *at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i loadTable(const std::uint8_t *table) {
    return _mm256_load_si256(reinterpret_cast<const __m256i *>(table));
}

// A bound on the width of a text without control characters, in quarters of
// a pixel, 32 bytes at a time: each printable ASCII byte counts as the widest
// character of its kind, narrow or wide (see isWideAscii()), each byte from
// 0x80 as the widest of the bytes that share its high four bits
// (highQuarters, by those bits). kUnbounded for a control character or DEL.
// The tables are WindowTextCut::widthTables_, each of its 16 entries twice.
// A text shorter than 32 bytes is read with the bytes beside it that share a
// page with it, and they are not counted: the sanitizer is told so.
[[gnu::target("avx2"), gnu::no_sanitize_address]] std::uint64_t
widthWithAvx2(const char *bytes, std::size_t size, std::uint8_t narrowQuarters,
              std::uint8_t wideQuarters, const std::uint8_t *tables) {
    // Masks of the last and of the first n of 32 bytes, from kLastOf + n and
    // kFirstOf + 32 - n.
    static const char kLastOf[64] = {
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    static const char kFirstOf[64] = {
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
    constexpr std::uintptr_t kPage = 4096;
    VectorWidths w;
    w.byHigh = loadTable(tables);
    w.byLow = loadTable(tables + 32);
    w.highWidths = loadTable(tables + 64);
    w.fourBits = _mm256_set1_epi8(0x0F);
    w.narrow = _mm256_set1_epi8(static_cast<char>(narrowQuarters));
    w.extra = _mm256_set1_epi8(static_cast<char>(wideQuarters));
    w.lastControl = _mm256_set1_epi8(0x1F);
    w.del = _mm256_set1_epi8(0x7F);
    w.zero = _mm256_setzero_si256();
    w.sums = w.zero;
    w.unusual = w.zero;
    if (size < 32) {
        // Forward when the 32 bytes from the text's start lie in its page;
        // else backward from its end, within the page of its start.
        if ((reinterpret_cast<std::uintptr_t>(bytes) % kPage) + 32 <= kPage)
            addWidths(w, loadBytes(bytes), loadBytes(kFirstOf + 32 - size));
        else
            addWidths(w, loadBytes(bytes + size - 32), loadBytes(kLastOf + size));
    } else {
        std::size_t at = 0;
        for (; at + 32 <= size; at += 32)
            addWidths(w, loadBytes(bytes + at), _mm256_set1_epi8(-1));
        if (at < size)
            addWidths(w, loadBytes(bytes + size - 32), loadBytes(kLastOf + (size - at)));
    }
    if (_mm256_movemask_epi8(w.unusual) != 0)
        return kUnbounded;
    // The four sums added in registers: through memory the load would wait for the store.
    const __m128i halves =
        _mm_add_epi64(_mm256_castsi256_si128(w.sums), _mm256_extracti128_si256(w.sums, 1));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(halves) + _mm_extract_epi64(halves, 1));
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
    return place == Place::Caption ? kGroupWidth - RadioGroupLayout::kCaptionLeft
                                   : kButtonWidth - RadioGroupLayout::kIndicatorAndSpacing;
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
    for (int byte = 0x80; byte < 0x100; ++byte) {
        std::uint8_t &kind = highQuarters_[byte >> 4];
        kind = std::max(kind, quarters_[byte]);
    }
    for (std::size_t i = 0; i < 32; ++i) {
        widthTables_[i] = kWideByHigh[i % 16];
        widthTables_[32 + i] = kWideByLow[i % 16];
        widthTables_[64 + i] = highQuarters_[i % 16];
    }
    endQuarters_ = static_cast<std::uint8_t>(std::ceil(atEnd * 4));
    asciiQuarters_ = static_cast<std::uint8_t>(std::ceil(ascii * 4));
    wideQuarters_ = static_cast<std::uint8_t>(std::max(0.0, std::ceil(wide * 4) - asciiQuarters_));
    surelyShown_ = static_cast<std::size_t>(smallestRoom() / widest);
    surelyShownAscii_ = static_cast<std::size_t>(smallestRoom() / widestAscii);
    // By the bound of fitsByCharacters(): no sum of these bytes' advances
    // passes their count times the largest of them.
    std::uint64_t widestCommon = 0;
    for (int byte = 0; byte < 0x100; ++byte)
        if (byte < 0x80 || byte >= 0xC0)
            widestCommon = std::max<std::uint64_t>(widestCommon, quarters_[byte]);
    const int smallestBound = (smallestRoom() - kSlack) * 4 - endQuarters_;
    surelyShownCommon_ = smallestBound > 0 && widestCommon > 0
                             ? static_cast<std::size_t>(smallestBound) / widestCommon
                             : 0;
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

// Text without control characters is bounded by kinds of characters, 32 bytes at a time; other
// text, and text that this bound does not pass, character by character.
bool WindowTextCut::fitsByAdvances(std::string_view cp1251, int room) {
    if (!loaded_)
        loadFont();
    if (font_ == nullptr)
        return true;
    const int quarters = (room - kSlack) * 4 - endQuarters_;
    const std::uint64_t bound = quarters > 0 ? static_cast<std::uint64_t>(quarters) : 0;
#ifdef __x86_64__
    static const bool avx2 = hasAvx2();
    if (avx2 && widthWithAvx2(cp1251.data(), cp1251.size(), asciiQuarters_, wideQuarters_,
                              widthTables_.data()) <= bound)
        return true;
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
