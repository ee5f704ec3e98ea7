#include "platform/core/LineStops.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Index {
    std::vector<std::uint32_t> positions;
    bool highBytes = false;

    bool operator==(const Index &other) const {
        return positions == other.positions && highBytes == other.highBytes;
    }
};

Index referenceIndex(const std::string &bytes, std::size_t from, std::size_t end) {
    Index index;
    for (std::size_t i = from; i < end; ++i) {
        const bool crLf = bytes[i] == '\r' && i + 1 < end && bytes[i + 1] == '\n';
        if (bytes[i] == '\n' || (bytes[i] == '\r' && !crLf) || bytes[i] == 26)
            index.positions.push_back(static_cast<std::uint32_t>(i));
        index.highBytes |= static_cast<unsigned char>(bytes[i]) >= 0x80;
    }
    return index;
}

Index indexWith(IndexOfLineStops scan, const std::string &bytes, std::size_t from,
                std::size_t end) {
    Index index;
    // The scan is told no capacity, so there must be room for a stop at each byte; the returned
    // end pointer then gives the real count.
    index.positions.resize(end - from);
    const std::uint32_t *last =
        scan(bytes.data(), from, end, index.positions.data(), index.highBytes);
    index.positions.resize(static_cast<std::size_t>(last - index.positions.data()));
    return index;
}

TEST(LineStopsTest, EveryScanFindsWhatTheBytesHoldAndNothingBeyond) {
    const std::vector<IndexOfLineStops> scans = indexesOfLineStops();
    ASSERT_FALSE(scans.empty());
    EXPECT_EQ(scans.back(), widestIndexOfLineStops());
    const char alphabet[] = {'a', '\n', '\r', 26, ' ', '\0', '\x80', '\xff'};
    std::mt19937 random(1251);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t end = random() % 300;
        const std::size_t from = random() % (end + 1);
        // Mostly plain bytes, so that many chunks hold no line stop and no high byte;
        // the 64 bytes past the end hold anything.
        std::string bytes(end + 64, 'a');
        for (char &byte : bytes)
            if (random() % 8 == 0)
                byte = alphabet[random() % sizeof alphabet];
        // CR LFs, whose CR is no stop, at any place: across a 64-byte chunk's
        // edge too, and with the line feed past the end.
        for (std::size_t at = random() % 5; at + 1 < bytes.size(); at += 1 + random() % 9)
            bytes.replace(at, 2, "\r\n");
        const Index expected = referenceIndex(bytes, from, end);
        for (std::size_t i = 0; i < scans.size(); ++i) {
            SCOPED_TRACE("scan " + std::to_string(i) + ", bytes " + std::to_string(from) + " to " +
                         std::to_string(end));
            ASSERT_TRUE(indexWith(scans[i], bytes, from, end) == expected);
        }
    }
}

} // namespace
