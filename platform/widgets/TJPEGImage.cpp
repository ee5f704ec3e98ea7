/*
 * Keeps a picture as its JPEG bytes and decodes them on demand, caching one bitmap for the kind of
 * display last asked for: indexed at 8 bits or fewer, RGB above that. decodeAhead can do the work
 * early: it leaves its result in a slot shared by the whole process, and loadFromBytes takes it
 * over when given the same bytes.
 */
#include "platform/widgets/TJPEGImage.h"

#include <utility>

namespace {

// Larger pictures are refused before anything is allocated for them: a header of a
// few bytes may claim 65500 x 65500 pixels.
constexpr unsigned long long kMaxPixels = 1ULL << 26;
constexpr int kIndexedColours = 236;

// Throws EJPEG on failure. The calls on the decoder go in order: start, readRows, finish.
QImage decode(const unsigned char *data, std::size_t size, bool indexed, QSize want) {
    JpegDecoder decoder(data, size);
    // The product is formed in 64 bits, as 65500 x 65500 is 4,290,250,000 and overflows an int.
    // The limit is 67,108,864 pixels, so 8192 x 8192 still passes.
    if (static_cast<unsigned long long>(decoder.width()) * unsigned(decoder.height()) > kMaxPixels)
        throw EJPEG("JPEG image too large: " + std::to_string(decoder.width()) + " x " +
                    std::to_string(decoder.height()) + " pixels");
    decoder.start(
        JpegDecoder::eighthsToCover(decoder.width(), decoder.height(), want.width(), want.height()),
        indexed, kIndexedColours);
    const int width = decoder.outputWidth();
    const int height = decoder.outputHeight();
    if (decoder.components() != (indexed ? 1 : 3))
        throw EJPEG("Unsupported JPEG output format");
    QImage image(width, height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull())
        throw EJPEG("Insufficient memory");
    // The decoder writes straight into the image. Each row's address comes from scanLine because
    // QImage pads its lines to multiples of four bytes.
    std::vector<unsigned char *> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = image.scanLine(y);
    decoder.readRows(rows.data(), height);
    if (indexed) {
        QList<QRgb> colours;
        // Palette entries hold red in bits 16 and up, green in bits 8 to 15 and blue in the lowest
        // eight: 0x0A246A gives 10, 36, 106.
        for (const std::uint32_t colour : decoder.palette())
            colours.push_back(qRgb(int(colour >> 16), int(colour >> 8 & 0xFF), int(colour & 0xFF)));
        image.setColorTable(colours);
    }
    decoder.finish();
    return image;
}

// The decode that decodeAhead made, waiting for the bytes it was made from.
struct AheadDecode {
    std::vector<unsigned char> bytes;
    bool indexed = false;
    QImage bitmap;
};

AheadDecode &aheadDecode() {
    static AheadDecode ahead;
    return ahead;
}

} // namespace

QImage TJPEGImage::decodeAhead(const unsigned char *data, std::size_t size, int displayDepth) {
    AheadDecode &ahead = aheadDecode();
    // Emptied first, so that a failed decode leaves nothing for loadFromBytes to match.
    ahead = AheadDecode();
    try {
        ahead.bitmap = decode(data, size, displayDepth <= 8, QSize());
    } catch (const EJPEG &) {
        return QImage();
    }
    ahead.bytes.assign(data, data + size);
    ahead.indexed = displayDepth <= 8;
    return ahead.bitmap;
}

void TJPEGImage::loadFromBytes(const unsigned char *data, std::size_t size) {
    bytes_.assign(data, data + size);
    decoded_ = false;
    bitmap_ = QImage();
    failed_ = false;
    width_ = 0;
    height_ = 0;
    try {
        // Reads the size from the header at once, without decoding the pixels.
        const JpegDecoder decoder(bytes_.data(), bytes_.size());
        width_ = decoder.width();
        height_ = decoder.height();
    } catch (const EJPEG &) {
        // An unreadable header leaves the size 0 x 0; bitmap() reports the error.
    }
    AheadDecode &ahead = aheadDecode();
    // An empty slot must not match an empty picture, which would then count as decoded. The result
    // is handed over once; a second picture with the same bytes decodes for itself.
    if (!ahead.bytes.empty() && ahead.bytes == bytes_) {
        decoded_ = true;
        decodedIndexed_ = ahead.indexed;
        bitmap_ = std::move(ahead.bitmap);
        ahead = AheadDecode();
    }
}

const QImage &TJPEGImage::bitmap(int displayDepth) const {
    const bool indexed = displayDepth <= 8;
    if (!decoded_ || decodedIndexed_ != indexed) {
        // Set before the attempt, so a failure is cached as well: later calls at the same kind of
        // depth throw the stored message without decoding again.
        decoded_ = true;
        decodedIndexed_ = indexed;
        failed_ = false;
        try {
            bitmap_ = decode(bytes_.data(), bytes_.size(), indexed, QSize());
        } catch (const EJPEG &e) {
            bitmap_ = QImage();
            failed_ = true;
            error_ = e.message();
        }
    }
    if (failed_)
        throw EJPEG(error_);
    return bitmap_;
}

QImage TJPEGImage::decodeToCover(int displayDepth, QSize want) const {
    // Neither uses nor changes the cached bitmap, and lets EJPEG through to the caller.
    return decode(bytes_.data(), bytes_.size(), displayDepth <= 8, want);
}
