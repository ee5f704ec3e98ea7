#pragma once

#include "platform/core/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A JPEG picture that the decoder could not read; the message is the decoder's.
class EJPEG : public Exception {
  public:
    explicit EJPEG(std::string message);
};

// A JPEG picture that needs more working memory than JpegDecoder::kMaxMemory.
class EJPEGMemory : public EJPEG {
  public:
    using EJPEG::EJPEG;
};

// libjpeg's decoder over bytes in memory, with no window: the header when
// made, then the rows at one of the library's scales, n/8 of the full size,
// so that a picture shown small is never decoded whole. The library's working
// memory is capped at kMaxMemory: a picture that needs more (a large
// progressive one keeps every coefficient, 6 bytes a pixel at full colour
// resolution) is refused with EJPEGMemory, not decoded into hundreds of
// megabytes.
class JpegDecoder {
  public:
    static constexpr long kMaxMemory = 128L * 1024 * 1024;

    // Reads the header; the bytes must outlive the decoder. Throws EJPEG.
    JpegDecoder(const unsigned char *data, std::size_t size);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder &) = delete;
    JpegDecoder &operator=(const JpegDecoder &) = delete;

    int width() const;
    int height() const;

    // The smallest eighths (1 to 8) at which a width x height picture still
    // covers want, or 8 when want is empty or larger than the picture:
    //   eighthsToCover(8192, 8192, 265, 201) -> 1; eighthsToCover(400, 300, 265, 201) -> 6
    static int eighthsToCover(int width, int height, int wantWidth, int wantHeight);

    // Starts the decode at eighths/8 of the full size: RGB, three bytes a
    // pixel, or indexed, one byte a pixel of at most `colours` colours with
    // dithering. Throws EJPEG.
    void start(int eighths, bool indexed, int colours = 256);
    int outputWidth() const;
    int outputHeight() const;
    int components() const;
    // Reads the next rows into rows[0] to rows[count - 1], each outputWidth()
    // times components() bytes. Throws EJPEG.
    void readRows(unsigned char *const *rows, int count);
    // The colours of an indexed decode as 0xRRGGBB, once all rows are read.
    std::vector<std::uint32_t> palette() const;
    // Ends the decode. Throws EJPEG.
    void finish();

    // The first of the library's warnings (data damaged or ending early,
    // whose rest the library fills in), empty when there was none.
    const std::string &warning() const;

    // The library's state and the arguments of its steps.
    struct Session;

  private:
    std::unique_ptr<Session> s_;
};
