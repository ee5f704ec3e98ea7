#pragma once

#include "platform/core/JpegDecoder.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <string>
#include <vector>

// A JPEG picture held as its file bytes and decoded on first use.
class TJPEGImage {
  public:
    // Keeps a copy of the bytes; reads only the header, for the size. The bytes
    // that decodeAhead was last given take its decode as their first.
    void loadFromBytes(const unsigned char *data, std::size_t size);

    // Decodes the bytes now, as bitmap(displayDepth) would, for the next
    // picture loaded from the same bytes: a program decodes its window's
    // picture while it waits for something else at start. Returns the decode;
    // a null image, and nothing kept, when the bytes are no readable JPEG.
    static QImage decodeAhead(const unsigned char *data, std::size_t size, int displayDepth);

    bool empty() const { return bytes_.empty(); }
    // The size from the header; 0 x 0 when the header cannot be read.
    int width() const { return width_; }
    int height() const { return height_; }

    // The decoded picture, at full scale: 24-bit colour, or on a display of 8 bits
    // or fewer 236 colours or fewer with dithering (an indexed image). The result of
    // the last decode is kept, so the bytes are decoded again only when the kind of
    // display changes. Throws EJPEG when the bytes are no readable JPEG.
    const QImage &bitmap(int displayDepth) const;
    // A decode of its own at the smallest of the decoder's scales that still
    // covers want (the full size when want is larger), for a picture shown at
    // want: an 8192 x 8192 picture for a 265 x 201 box decodes at 1024 x 1024.
    // Nothing is kept. Throws EJPEG.
    QImage decodeToCover(int displayDepth, QSize want) const;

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
