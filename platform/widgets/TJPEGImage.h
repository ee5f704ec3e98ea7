#pragma once

#include "platform/core/Exceptions.h"

#include <QImage>

#include <cstddef>
#include <string>
#include <vector>

// A JPEG picture that the decoder could not read; the message is the decoder's.
class EJPEG : public Exception {
  public:
    explicit EJPEG(std::string message);
};

// A JPEG picture held as its file bytes and decoded on first use.
class TJPEGImage {
  public:
    // Keeps a copy of the bytes; reads only the header, for the size.
    void loadFromBytes(const unsigned char *data, std::size_t size);

    bool empty() const { return bytes_.empty(); }
    // The size from the header; 0 x 0 when the header cannot be read.
    int width() const { return width_; }
    int height() const { return height_; }

    // The decoded picture, at full scale: 24-bit colour, or on a display of 8 bits
    // or fewer 236 colours or fewer with dithering (an indexed image). The result of
    // the last decode is kept, so the bytes are decoded again only when the kind of
    // display changes. Throws EJPEG when the bytes are no readable JPEG.
    const QImage &bitmap(int displayDepth) const;

  private:
    std::vector<unsigned char> bytes_;
    int width_ = 0;
    int height_ = 0;

    // The last decode: its kind, its picture, or its error.
    mutable bool decoded_ = false;
    mutable bool decodedIndexed_ = false;
    mutable bool failed_ = false;
    mutable QImage bitmap_;
    mutable std::string error_;
};
