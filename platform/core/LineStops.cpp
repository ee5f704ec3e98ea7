#include "platform/core/LineStops.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

constexpr char kCtrlZ = 26;

// The scans of 64 bytes for the bytes a line read stops at: bit i set when byte
// i is a line feed, a carriage return or a Ctrl-Z. Each also gathers the bytes
// it has seen into seen, whose top bits tell whether one was 0x80 or above.
struct ScanByBytes {
    using Seen = unsigned;
    static std::uint64_t stops(const char *bytes, Seen &seen) {
        std::uint64_t mask = 0;
        for (int i = 0; i < 64; ++i) {
            seen |= static_cast<unsigned char>(bytes[i]);
            if (bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == kCtrlZ)
                mask |= std::uint64_t{1} << i;
        }
        return mask;
    }
    static bool anyHigh(const Seen &seen) { return seen >= 0x80; }
};

#ifdef __SSE2__
struct ScanSse2 {
    using Seen = __m128i;
    static std::uint64_t stops(const char *bytes, Seen &seen) {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
        std::uint64_t mask = 0;
        for (std::size_t block = 0; block < 4; ++block) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 16 * block));
            seen = _mm_or_si128(seen, chunk);
            const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, lineFeed),
                                                           _mm_cmpeq_epi8(chunk, carriageReturn)),
                                              _mm_cmpeq_epi8(chunk, ctrlZ));
            mask |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(stop))} << (16 * block);
        }
        return mask;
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
    [[gnu::target("avx2")]] static std::uint64_t stops(const char *bytes, Seen &seen) {
        const __m256i lineFeed = _mm256_set1_epi8('\n');
        const __m256i carriageReturn = _mm256_set1_epi8('\r');
        const __m256i ctrlZ = _mm256_set1_epi8(kCtrlZ);
        std::uint64_t mask = 0;
        for (std::size_t block = 0; block < 2; ++block) {
            const __m256i chunk =
                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + 32 * block));
            seen = _mm256_or_si256(seen, chunk);
            const __m256i stop =
                _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(chunk, lineFeed),
                                                _mm256_cmpeq_epi8(chunk, carriageReturn)),
                                _mm256_cmpeq_epi8(chunk, ctrlZ));
            mask |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(stop))}
                    << (32 * block);
        }
        return mask;
    }
    [[gnu::target("avx2")]] static bool anyHigh(const Seen &seen) {
        return _mm256_movemask_epi8(seen) != 0;
    }
};
#endif

// The positions of the bits set in mask, counted from chunk.
[[gnu::always_inline]] inline std::uint32_t *writePositions(std::uint64_t mask, std::size_t chunk,
                                                            std::uint32_t *out) {
    for (; mask != 0; mask &= mask - 1)
        *out++ =
            static_cast<std::uint32_t>(chunk + static_cast<std::size_t>(__builtin_ctzll(mask)));
    return out;
}

template <class Scan>
[[gnu::always_inline]] inline std::uint32_t *indexWith(const char *bytes, std::size_t from,
                                                       std::size_t end, std::uint32_t *out,
                                                       bool &highBytes) {
    typename Scan::Seen seen{};
    std::size_t chunk = from;
    for (; chunk + 64 <= end; chunk += 64)
        out = writePositions(Scan::stops(bytes + chunk, seen), chunk, out);
    highBytes |= Scan::anyHigh(seen);
    if (chunk < end) {
        typename Scan::Seen beyondEnd{};
        const std::uint64_t inside = (std::uint64_t{1} << (end - chunk)) - 1;
        out = writePositions(Scan::stops(bytes + chunk, beyondEnd) & inside, chunk, out);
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
