#pragma once

#include <cstddef>
#include <vector>

// JPEG pictures made for tests by libjpeg itself, and the header fields a test
// changes to make a picture claim another size.
using Bytes = std::vector<unsigned char>;

struct Colour {
    int r, g, b;
};

// Encodes a picture of one colour (or a left-to-right grey ramp when grey is
// set); fullChroma keeps the colour at full resolution (4:4:4).
Bytes encodeJpeg(int width, int height, Colour colour, bool grey = false, bool progressive = false,
                 bool fullChroma = false);

// The offset of the first marker of this kind before the scan data, or the size.
std::size_t findMarker(const Bytes &d, int marker);

// Sets the frame's height and width, big-endian 16-bit numbers after the precision,
// in a baseline (0xC0) or a progressive (0xC2) frame.
void setFrameSize(Bytes &d, int width, int height, int frame = 0xC0);
