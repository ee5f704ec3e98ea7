/*
 * Tests TJPEGImage and JpegDecoder on the window picture, on small pictures encoded on the spot,
 * and on copies of both that are cut or patched. Most tests turn bytes into an image with
 * imageOf(), ask for a bitmap at a display depth, and compare its size, format or mean colour.
 * Loading does not report bad bytes; the error comes when a bitmap is asked for. Whether a decode
 * was reused is told by QImage's cacheKey(), which copies share and a fresh decode does not.
 */
#include "platform/widgets/TJPEGImage.h"
#include "JpegSamples.h"
#include "picture/WindowPicture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Returns a copy of its own, so that a test can cut or patch the bytes.
Bytes windowPicture() {
    const std::string_view jpeg = windowPictureJpeg();
    return Bytes(jpeg.begin(), jpeg.end());
}

TJPEGImage imageOf(const Bytes &bytes) {
    TJPEGImage image;
    image.loadFromBytes(bytes.data(), bytes.size());
    return image;
}

// The fields of a JPEG's markers that say what kind of file it is.
struct Markers {
    bool jfif = false;
    int jfifMajor = 0, jfifMinor = 0, densityUnits = 0, xDensity = 0, yDensity = 0;
    std::vector<int> frameMarkers; // SOF0 (0xC0) is baseline
    int precision = 0, width = 0, height = 0, components = 0;
    bool scan = false;
};

// Walks the marker segments without the JPEG library, as an independent check on the file. It
// stops at the scan, because the compressed data after it is not divided into segments with
// lengths. Reads through at() throw on a file that ends too early.
Markers readMarkers(const Bytes &d) {
    Markers m;
    // JPEG stores numbers with the high byte first: a width of 261 is the bytes 1 and 5, and 1 <<
    // 8 | 5 is 261.
    auto word = [&](std::size_t at) { return d.at(at) << 8 | d.at(at + 1); };
    EXPECT_EQ(word(0), 0xFFD8);
    std::size_t at = 2;
    // Four bytes must be left, two for the marker and two for the length.
    while (at + 4 <= d.size() && d[at] == 0xFF) {
        const int marker = d[at + 1];
        const std::size_t length = static_cast<std::size_t>(word(at + 2));
        const std::size_t body = at + 4;
        // The length 5 is given so that the zero byte after the letters is compared too. An 0xE0
        // segment with another name is passed over.
        if (marker == 0xE0 && std::string(d.begin() + static_cast<std::ptrdiff_t>(body),
                                          d.begin() + static_cast<std::ptrdiff_t>(body + 5)) ==
                                  std::string("JFIF\0", 5)) {
            m.jfif = true;
            m.jfifMajor = d.at(body + 5);
            m.jfifMinor = d.at(body + 6);
            m.densityUnits = d.at(body + 7);
            m.xDensity = word(body + 8);
            m.yDensity = word(body + 10);
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                   marker != 0xCC) {
            // Markers 0xC0 to 0xCF start a frame, except 0xC4 (Huffman tables), 0xC8 (reserved)
            // and 0xCC (arithmetic coding conditions). They are collected in a list so that a test
            // can see that there is exactly one.
            m.frameMarkers.push_back(marker);
            m.precision = d.at(body);
            // The height comes before the width in a frame header.
            m.height = word(body + 1);
            m.width = word(body + 3);
            m.components = d.at(body + 5);
        } else if (marker == 0xDA) {
            m.scan = true;
            break;
        }
        // The length counts its own two bytes but not the two of the marker: a segment of length
        // 16 takes up 18 bytes.
        at += 2 + length;
    }
    return m;
}

struct Mean {
    double r = 0, g = 0, b = 0;
};

// Averages the full width of rows top to bottom - 1. The band must not be empty, since the sums
// are divided by its pixel count.
Mean meanColour(const QImage &image, int top, int bottom) {
    Mean mean;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x) {
            // pixel() looks an indexed image's colour up in its table, so true colour and indexed
            // bitmaps can be compared directly.
            const QRgb p = image.pixel(x, y);
            mean.r += qRed(p);
            mean.g += qGreen(p);
            mean.b += qBlue(p);
        }
    const double n = double(bottom - top) * image.width();
    return {mean.r / n, mean.g / n, mean.b / n};
}

double brightness(const Mean &m) { return (m.r + m.g + m.b) / 3; }

// Asks for a true colour and an indexed bitmap, since each must fail by itself. An exception other
// than EJPEG is not caught and fails the calling test.
void expectDecodeError(const TJPEGImage &image) {
    for (int depth : {24, 8}) {
        SCOPED_TRACE(depth);
        try {
            image.bitmap(depth);
            ADD_FAILURE() << "decoded without an error";
        } catch (const EJPEG &e) {
            EXPECT_EQ(e.className(), "EJPEG");
            EXPECT_FALSE(e.message().empty());
        }
    }
}

TEST(WindowPicture, IsABaselineJfif101PictureOf261By196At96Dpi) {
    const Bytes jpeg = windowPicture();
    const Markers m = readMarkers(jpeg);
    // Without a JFIF segment the fields below would all be zero, so the test stops here.
    ASSERT_TRUE(m.jfif);
    EXPECT_EQ(m.jfifMajor, 1);
    EXPECT_EQ(m.jfifMinor, 1);
    EXPECT_EQ(m.densityUnits, 1); // dots per inch
    EXPECT_EQ(m.xDensity, 96);
    EXPECT_EQ(m.yDensity, 96);
    EXPECT_EQ(m.frameMarkers, std::vector<int>{0xC0});
    EXPECT_EQ(m.precision, 8);
    EXPECT_EQ(m.width, 261);
    EXPECT_EQ(m.height, 196);
    EXPECT_EQ(m.components, 3);
    EXPECT_TRUE(m.scan);
    EXPECT_GE(jpeg.size(), 16000u);
    EXPECT_LE(jpeg.size(), 18000u);
    // The last two bytes are the end-of-image marker, so the file is complete.
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
}

TEST(TJPEGImage, TakesItsSizeFromTheHeader) {
    TJPEGImage image;
    EXPECT_TRUE(image.empty());
    const TJPEGImage picture = imageOf(windowPicture());
    EXPECT_FALSE(picture.empty());
    EXPECT_EQ(picture.width(), 261);
    EXPECT_EQ(picture.height(), 196);
}

TEST(TJPEGImage, DecodesTheWindowPictureInTrueColour) {
    const TJPEGImage picture = imageOf(windowPicture());
    const QImage &bitmap = picture.bitmap(24);
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    EXPECT_EQ(bitmap.size(), QSize(261, 196));
    // Deep blue overall; the frost band in the middle is brighter than the
    // hillside above it and the trunks below.
    const Mean all = meanColour(bitmap, 0, 196);
    EXPECT_GT(all.b, all.r + 40);
    // The bands leave out rows 60 to 77 and 112 to 124, where one part of the picture passes into
    // the next.
    const double hillside = brightness(meanColour(bitmap, 0, 60));
    const double frost = brightness(meanColour(bitmap, 78, 112));
    const double trunks = brightness(meanColour(bitmap, 125, 175));
    EXPECT_GT(frost, hillside + 40);
    EXPECT_GT(frost, trunks + 40);
}

TEST(TJPEGImage, DecodesIndexedWithAtMost236ColoursOnADisplayOf8BitsOrFewer) {
    const TJPEGImage picture = imageOf(windowPicture());
    const Mean trueColour = meanColour(picture.bitmap(24), 0, 196);
    for (int depth : {1, 4, 8}) {
        SCOPED_TRACE(depth);
        const QImage &bitmap = picture.bitmap(depth);
        ASSERT_EQ(bitmap.format(), QImage::Format_Indexed8);
        EXPECT_EQ(bitmap.size(), QSize(261, 196));
        // The palette does not shrink with the depth: even for depths 1 and 4 it holds more than
        // 16 colours.
        EXPECT_GT(bitmap.colorCount(), 16);
        EXPECT_LE(bitmap.colorCount(), 236);
        int highest = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                highest = std::max(highest, bitmap.pixelIndex(x, y));
        // An index equal to the colour count or above would point past the end of the palette.
        EXPECT_LT(highest, bitmap.colorCount());
        // Dithering keeps the average colour.
        const Mean indexed = meanColour(bitmap, 0, 196);
        EXPECT_NEAR(indexed.r, trueColour.r, 4);
        EXPECT_NEAR(indexed.g, trueColour.g, 4);
        EXPECT_NEAR(indexed.b, trueColour.b, 4);
    }
    for (int depth : {16, 24, 32}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(picture.bitmap(depth).format(), QImage::Format_RGB888);
    }
}

TEST(TJPEGImage, KeepsTheColourChannelsInOrder) {
    // With red and blue swapped, the first colour would read as 30, 30, 220, which is 190 off in
    // two channels and far outside the tolerance of 8.
    const Colour cases[] = {
        //  r    g    b
        {220, 30, 30},
        {30, 200, 40},
        {20, 40, 210},
        {250, 250, 250},
    };
    for (const Colour &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        const TJPEGImage image = imageOf(encodeJpeg(16, 16, c));
        for (int depth : {24, 8}) {
            SCOPED_TRACE(depth);
            const QRgb p = image.bitmap(depth).pixel(8, 8);
            EXPECT_NEAR(qRed(p), c.r, 8);
            EXPECT_NEAR(qGreen(p), c.g, 8);
            EXPECT_NEAR(qBlue(p), c.b, 8);
        }
    }
}

TEST(TJPEGImage, DecodesGreyAndProgressivePictures) {
    const struct {
        const char *name;
        bool grey, progressive;
    } cases[] = {
        {"grey", true, false},
        {"progressive", false, true},
        {"grey progressive", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TJPEGImage image = imageOf(encodeJpeg(40, 24, {90, 120, 200}, c.grey, c.progressive));
        EXPECT_EQ(image.width(), 40);
        EXPECT_EQ(image.height(), 24);
        const QImage &bitmap = image.bitmap(24);
        EXPECT_EQ(bitmap.size(), QSize(40, 24));
        if (c.grey) {
            // The left edge must be dark and the right edge light, so a bitmap filled with one
            // grey cannot pass.
            EXPECT_LT(qGray(bitmap.pixel(1, 12)), 30);
            EXPECT_GT(qGray(bitmap.pixel(38, 12)), 225);
        }
        EXPECT_EQ(image.bitmap(8).format(), QImage::Format_Indexed8);
    }
}

TEST(TJPEGImage, DecodesOnceForEachKindOfDisplay) {
    const TJPEGImage picture = imageOf(windowPicture());
    const QImage &first = picture.bitmap(24);
    // A second decode would have equal pixels, so comparing images would not show it; the key
    // does. Depths 24 and 32 share one decode, and depth 8 has another.
    const qint64 key = first.cacheKey();
    EXPECT_EQ(picture.bitmap(32).cacheKey(), key);
    EXPECT_NE(picture.bitmap(8).cacheKey(), key);
    EXPECT_EQ(picture.bitmap(24).format(), QImage::Format_RGB888);
}

// The first picture loaded from the bytes decoded ahead takes that decode as
// its own, once; other bytes, a later picture and another kind of display
// decode their own.
TEST(TJPEGImage, TakesTheDecodeMadeAheadOfItsBytesOnce) {
    const Bytes bytes = windowPicture();
    // Made before anything is decoded ahead, so this is an ordinary decode to compare with.
    const QImage decoded = imageOf(bytes).bitmap(24);
    const QImage ahead = TJPEGImage::decodeAhead(bytes.data(), bytes.size(), 24);
    ASSERT_FALSE(ahead.isNull());
    EXPECT_EQ(ahead, decoded);
    const Bytes other = encodeJpeg(8, 8, {0, 0, 255});
    // Other bytes neither take the waiting decode nor use it up: the image named first still gets
    // it below.
    EXPECT_EQ(imageOf(other).bitmap(24).size(), QSize(8, 8));
    const Bytes copy = bytes; // the same bytes elsewhere in memory
    const TJPEGImage first = imageOf(copy);
    // The match is by content and not by address, since copy lies elsewhere in memory.
    EXPECT_EQ(first.bitmap(24).cacheKey(), ahead.cacheKey());
    const TJPEGImage later = imageOf(bytes);
    EXPECT_EQ(later.bitmap(24), decoded);
    // The pixels are equal but the key is new: the waiting decode was already taken, so this image
    // made its own.
    EXPECT_NE(later.bitmap(24).cacheKey(), ahead.cacheKey());

    // A true colour decode is waiting here, and a request for depth 8 must not be given it.
    TJPEGImage::decodeAhead(bytes.data(), bytes.size(), 24);
    EXPECT_EQ(imageOf(bytes).bitmap(8).format(), QImage::Format_Indexed8);
    const QImage indexed = TJPEGImage::decodeAhead(bytes.data(), bytes.size(), 8);
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_EQ(imageOf(bytes).bitmap(8).cacheKey(), indexed.cacheKey());

    // Unreadable bytes give nothing and leave nothing to take.
    const QImage replaced = TJPEGImage::decodeAhead(bytes.data(), bytes.size(), 24);
    const Bytes garbage = {1, 2, 3};
    EXPECT_TRUE(TJPEGImage::decodeAhead(garbage.data(), garbage.size(), 24).isNull());
    // The failed call also dropped the decode that was waiting from before, so the good bytes are
    // decoded afresh.
    EXPECT_NE(imageOf(bytes).bitmap(24).cacheKey(), replaced.cacheKey());
}

TEST(TJPEGImage, ReportsUnreadableBytesAsAnError) {
    const Bytes jpeg = windowPicture();
    // Offset of the scan marker, from which the cuts below are measured.
    const auto scan = static_cast<std::ptrdiff_t>(findMarker(jpeg, 0xDA));
    Bytes zeroWidth = jpeg;
    setFrameSize(zeroWidth, 0, 196);
    Bytes badTable = jpeg;
    // Skips the two marker bytes and the two length bytes, to reach the first byte of the Huffman
    // segment's body.
    badTable.at(findMarker(jpeg, 0xC4) + 4) = 0x7F; // a table class and number that do not exist
    const struct {
        const char *name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"start marker only", {0xFF, 0xD8}},
        {"cut in the first marker", Bytes(jpeg.begin(), jpeg.begin() + 12)},
        {"cut in the tables", Bytes(jpeg.begin(), jpeg.begin() + 100)},
        {"cut before the scan", Bytes(jpeg.begin(), jpeg.begin() + scan)},
        {"cut in the scan header", Bytes(jpeg.begin(), jpeg.begin() + scan + 6)},
        {"frame of width 0", zeroWidth},
        {"bad Huffman table", badTable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Loading has to succeed even for these bytes; the error belongs to bitmap().
        const TJPEGImage image = imageOf(c.bytes);
        expectDecodeError(image);
        expectDecodeError(image); // the error comes again, and again nothing leaks
    }
    // An image that was never loaded fails in the same way as a damaged one.
    TJPEGImage nothing;
    expectDecodeError(nothing);
}

TEST(TJPEGImage, RefusesAHugePictureBeforeDecodingIt) {
    Bytes jpeg = encodeJpeg(16, 16, {10, 20, 200});
    // Only the header is changed; the data is still that of 16 x 16 pixels. The claimed
    // 4,225,000,000 pixels are more than a signed 32-bit number can hold.
    setFrameSize(jpeg, 65000, 65000);
    const TJPEGImage image = imageOf(jpeg);
    EXPECT_EQ(image.width(), 65000);
    try {
        image.bitmap(24);
        FAIL() << "decoded without an error";
    } catch (const EJPEG &e) {
        EXPECT_EQ(e.message(), "JPEG image too large: 65000 x 65000 pixels");
    }
}

// Data that ends inside the scan is a warning to the decoder: the picture keeps
// its size and what is missing is filled in.
TEST(TJPEGImage, DecodesAPictureWhoseScanDataIsCutShort) {
    const Bytes jpeg = windowPicture();
    // Keeps six tenths, multiplying before dividing so that the fraction is not lost: 17000 bytes
    // would become 10200.
    const Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() * 6 / 10));
    const TJPEGImage image = imageOf(cut);
    for (int depth : {24, 8}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(image.bitmap(depth).size(), QSize(261, 196));
    }
}

TEST(TJPEGImage, LoadingNewBytesReplacesThePicture) {
    TJPEGImage image;
    const Bytes small = encodeJpeg(8, 8, {0, 0, 255});
    image.loadFromBytes(small.data(), small.size());
    EXPECT_EQ(image.bitmap(24).size(), QSize(8, 8));
    const Bytes garbage = {1, 2, 3};
    image.loadFromBytes(garbage.data(), garbage.size());
    // Bytes that cannot be read clear the size as well, so nothing of the 8 x 8 picture remains.
    // The same object must then still accept a good picture.
    EXPECT_EQ(image.width(), 0);
    expectDecodeError(image);
    const Bytes picture = windowPicture();
    image.loadFromBytes(picture.data(), picture.size());
    EXPECT_EQ(image.bitmap(24).size(), QSize(261, 196));
}

TEST(TJPEGImage, DecodesAtTheSmallestEighthThatCoversTheSizeShown) {
    // One eighth of this picture is 100 x 75. For 265 x 201 two eighths, 200 x 150, are too small,
    // so three are used: 300 x 225. Both sides must be covered: 101 x 10 needs two eighths for its
    // width alone. The picture is not enlarged past its full size, and an unset size also gives
    // the full size.
    const TJPEGImage image = imageOf(encodeJpeg(800, 600, {90, 120, 200}));
    struct Case {
        QSize want;
        QSize decoded;
    };
    // clang-format off
    const Case cases[] = {
        //  want               decoded
        {   QSize(100, 75),    QSize(100, 75)},
        {   QSize(265, 201),   QSize(300, 225)},
        {   QSize(101, 10),    QSize(200, 150)},
        {   QSize(799, 600),   QSize(800, 600)},
        {   QSize(1600, 1200), QSize(800, 600)},
        {   QSize(),           QSize(800, 600)},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.want.width());
        EXPECT_EQ(image.decodeToCover(24, row.want).size(), row.decoded);
        EXPECT_EQ(image.decodeToCover(8, row.want).size(), row.decoded);
    }
}

// A large progressive picture keeps every coefficient while it decodes; the
// header alone says how many. Past the decoder's memory it is refused before
// anything of that size is allocated, whatever the scale it is shown at.
TEST(JpegDecoder, RefusesAPictureThatNeedsMoreThanItsMemory) {
    Bytes big = encodeJpeg(16, 16, {90, 120, 200}, false, true, true);
    setFrameSize(big, 7000, 7000, 0xC2); // 7000 x 7000 x 3 coefficients of 2 bytes: 294 MB
    const TJPEGImage image = imageOf(big);
    EXPECT_EQ(image.width(), 7000);
    // An eighth of 7000 is 875, which would cover the size asked for, yet the small scale does not
    // save the picture from being refused.
    EXPECT_THROW(image.decodeToCover(24, QSize(265, 201)), EJPEGMemory);
    Bytes fits = encodeJpeg(16, 16, {90, 120, 200}, false, true, true);
    setFrameSize(fits, 4000, 4000, 0xC2); // 96 MB
    // The data is still that of the 16 x 16 picture; what is missing counts as a warning, so
    // nothing is thrown.
    EXPECT_NO_THROW(imageOf(fits).decodeToCover(24, QSize(265, 201)));
}

TEST(JpegDecoder, TellsOfAPictureCutShort) {
    const Bytes whole = encodeJpeg(64, 64, {90, 120, 200}, false, true);
    // Cut inside the first of its scans: the others are missing.
    const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(findMarker(whole, 0xDA) + 20));
    // Pointers are used so that the check at the end can tell by address which of the two was
    // decoded.
    for (const Bytes *bytes : {&whole, &cut}) {
        JpegDecoder decoder(bytes->data(), bytes->size());
        decoder.start(1, false);
        // Sized after start(), for one row at three bytes a pixel; each row read overwrites the
        // one before.
        std::vector<unsigned char> row(std::size_t(decoder.outputWidth() * 3));
        unsigned char *rows[] = {row.data()};
        for (int y = 0; y < decoder.outputHeight(); ++y)
            decoder.readRows(rows, 1);
        decoder.finish();
        // Read after all rows and finish(): the whole picture must leave no warning, and the cut
        // one must leave one although its rows could all be read.
        EXPECT_EQ(decoder.warning().empty(), bytes == &whole);
    }
}

} // namespace
