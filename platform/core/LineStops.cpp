/*
 * Finds the bytes a line read stops at, 64 at a time. A scan turns each 64 bytes into three bit
 * masks, stopsOf merges them and drops the carriage return of a CR LF, and writePositions turns
 * the remaining bits into positions. indexWith runs this loop for any of the scan types, which
 * differ only in how many bytes they compare at once and must give the same masks.
 * indexesOfLineStops lists the variants this processor can run, and widestIndexOfLineStops keeps
 * the last of them.
 */
#include "platform/core/LineStops.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

constexpr char kCtrlZ = 26;

// What a scan of 64 bytes finds: bit i set when byte i is a line feed, a
// carriage return or a Ctrl-Z.
struct Masks {
    std::uint64_t lineFeeds = 0;
    std::uint64_t carriageReturns = 0;
    std::uint64_t ctrlZs = 0;
};

// The scans of 64 bytes for the bytes a line read may stop at. Each also
// gathers the bytes it has seen into seen, whose top bits tell whether one was
// 0x80 or above.
struct ScanByBytes {
    using Seen = unsigned;
    static Masks stops(const char *bytes, Seen &seen) {
        Masks masks;
        for (int i = 0; i < 64; ++i) {
            seen |= static_cast<unsigned char>(bytes[i]);
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (bytes[i] == '\n')
                masks.lineFeeds |= bit;
            else if (bytes[i] == '\r')
                masks.carriageReturns |= bit;
            else if (bytes[i] == kCtrlZ)
                masks.ctrlZs |= bit;
        }
        return masks;
    }
    // ORing bytes keeps each top bit that was set: 0x41 | 0xC3 is 0xC3, at least 0x80, while ASCII
    // bytes alone stay below.
    static bool anyHigh(const Seen &seen) { return seen >= 0x80; }
};

#ifdef __SSE2__
struct ScanSse2 {
    using Seen = __m128i;
    static Masks stops(const char *bytes, Seen &seen) {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
        Masks masks;
        for (std::size_t block = 0; block < 4; ++block) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 16 * block));
            seen = _mm_or_si128(seen, chunk);
            const auto mask = [&](__m128i wanted) {
                // Widened to 64 bits before the shift, which reaches 48. A line feed at byte 35 is
                // bit 3 of block 2, shifted by 32 to bit 35.
                return std::uint64_t{
                           static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted)))}
                       << (16 * block);
            };
            masks.lineFeeds |= mask(lineFeed);
            masks.carriageReturns |= mask(carriageReturn);
            masks.ctrlZs |= mask(ctrlZ);
        }
        return masks;
    }
    static bool anyHigh(const Seen &seen) { return _mm_movemask_epi8(seen) != 0; }
};
using ScanPortably = ScanSse2;
#else
using ScanPortably = ScanByBytes;
#endif

#ifdef __x86_64__
struct ScanAvx2 {
    using Seen = __m256i;
    [[gnu::target("avx2")]] static Masks stops(const char *bytes, Seen &seen) {
        const __m256i lineFeed = _mm256_set1_epi8('\n');
        const __m256i carriageReturn = _mm256_set1_epi8('\r');
        const __m256i ctrlZ = _mm256_set1_epi8(kCtrlZ);
        Masks masks;
        for (std::size_t block = 0; block < 2; ++block) {
            const __m256i chunk =
                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + 32 * block));
            seen = _mm256_or_si256(seen, chunk);
            const unsigned shift = 32 * block;
            // The mask comes back as an int, negative when byte 31 matches. Without the cast to
            // unsigned, widening would set the upper 32 bits too.
            masks.lineFeeds |= std::uint64_t{static_cast<unsigned>(
                                   _mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, lineFeed)))}
                               << shift;
            masks.carriageReturns |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(
                                         _mm256_cmpeq_epi8(chunk, carriageReturn)))}
                                     << shift;
            masks.ctrlZs |= std::uint64_t{static_cast<unsigned>(
                                _mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, ctrlZ)))}
                            << shift;
        }
        return masks;
    }
    [[gnu::target("avx2")]] static bool anyHigh(const Seen &seen) {
        return _mm256_movemask_epi8(seen) != 0;
    }
};
#endif

// The positions of the bits set in mask, counted from chunk.
[[gnu::always_inline]] inline std::uint32_t *writePositions(std::uint64_t mask, std::size_t chunk,
                                                            std::uint32_t *out) {
    // Each round clears the lowest set bit, so positions come out ascending: mask 0b1010 with
    // chunk 64 writes 65, then 67.
    for (; mask != 0; mask &= mask - 1)
        *out++ =
            static_cast<std::uint32_t>(chunk + static_cast<std::size_t>(__builtin_ctzll(mask)));
    return out;
}

// The stops among what a scan of the 64 bytes from chunk found: every line
// feed and Ctrl-Z, and every carriage return but one right before a line feed
// (a CR LF stops at its line feed). Bytes from end on count for nothing: the
// byte after a carriage return at end - 1 is not known.
[[gnu::always_inline]] inline std::uint64_t stopsOf(const Masks &masks, const char *bytes,
                                                    std::size_t chunk, std::size_t end) {
    // Bit i now tells whether byte i + 1 is a line feed, lining it up with a carriage return at i.
    std::uint64_t lineFeedNext = masks.lineFeeds >> 1;
    // The shift leaves bit 63 empty, as its neighbour lies in the next 64 bytes. It is looked up
    // only when that byte is before end.
    if (chunk + 64 < end && bytes[chunk + 64] == '\n')
        lineFeedNext |= std::uint64_t{1} << 63;
    // With 3 bytes left the mask is 0b11, so a carriage return at the third stays a stop whatever
    // follows it. The caller must keep chunk below end, or the subtraction wraps.
    if (end - chunk <= 64)
        lineFeedNext &= (std::uint64_t{1} << (end - chunk - 1)) - 1;
    return masks.lineFeeds | masks.ctrlZs | (masks.carriageReturns & ~lineFeedNext);
}

// Always inlined, so that the AVX2 scan is compiled within indexWithAvx2, whose target allows its
// instructions.
template <class Scan>
[[gnu::always_inline]] inline std::uint32_t *indexWith(const char *bytes, std::size_t from,
                                                       std::size_t end, std::uint32_t *out,
                                                       bool &highBytes) {
    typename Scan::Seen seen{};
    std::size_t chunk = from;
    for (; chunk + 64 <= end; chunk += 64)
        out = writePositions(stopsOf(Scan::stops(bytes + chunk, seen), bytes, chunk, end), chunk,
                             out);
    // Only ever switched on, so the result adds up over several calls until the caller resets it.
    highBytes |= Scan::anyHigh(seen);
    if (chunk < end) {
        // This scan also loads bytes past end, so what it gathers is discarded and the loop below
        // checks just the bytes that count.
        typename Scan::Seen beyondEnd{};
        // Fewer than 64 bytes remain here, so the shift is in range; 3 left gives 0b111.
        const std::uint64_t inside = (std::uint64_t{1} << (end - chunk)) - 1;
        out = writePositions(
            stopsOf(Scan::stops(bytes + chunk, beyondEnd), bytes, chunk, end) & inside, chunk, out);
        for (std::size_t i = chunk; i < end; ++i)
            highBytes |= static_cast<unsigned char>(bytes[i]) >= 0x80;
    }
    return out;
}

std::uint32_t *indexPortably(const char *bytes, std::size_t from, std::size_t end,
                             std::uint32_t *out, bool &highBytes) {
    return indexWith<ScanPortably>(bytes, from, end, out, highBytes);
}

#ifdef __x86_64__
[[gnu::target("avx2")]] std::uint32_t *indexWithAvx2(const char *bytes, std::size_t from,
                                                     std::size_t end, std::uint32_t *out,
                                                     bool &highBytes) {
    return indexWith<ScanAvx2>(bytes, from, end, out, highBytes);
}

bool hasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

} // namespace

IndexOfLineStops widestIndexOfLineStops() {
    // Relies on the widest scan being last in the list. The static is initialised once, even when
    // threads race to the first call.
    static const IndexOfLineStops index = indexesOfLineStops().back();
    return index;
}

std::vector<IndexOfLineStops> indexesOfLineStops() {
    std::vector<IndexOfLineStops> indexes{indexPortably};
#ifdef __x86_64__
    if (hasAvx2())
        indexes.push_back(indexWithAvx2);
#endif
    return indexes;
}
