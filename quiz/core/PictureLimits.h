#pragma once

#include <cstdint>

// What a question's picture may be: the quiz refuses a larger one with a
// message, and quiz-file check warns of it. 40 million pixels take a
// photograph of 7300 x 5470; decoded whole, in the viewer at most, that is
// 120 MB of colour.
struct PictureLimits {
    static constexpr std::int64_t kMaxBytes = 64 * 1024 * 1024;
    static constexpr std::int64_t kMaxPixels = 40000000;
    static constexpr int kMaxPixelsMillions = 40;

    static bool fits(std::int64_t width, std::int64_t height) {
        return width > 0 && height > 0 && width * height <= kMaxPixels;
    }
};
