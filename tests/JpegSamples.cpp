/*
 * Makes small JPEG pictures in memory with libjpeg and edits the size stated in their headers.
 * encodeJpeg compresses one row of pixels repeated over the whole height. setFrameSize then relies
 * on findMarker to walk the header segments to the frame header, and overwrites only the four size
 * bytes there, leaving the compressed data as it was.
 */
#include "JpegSamples.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

Bytes encodeJpeg(int width, int height, Colour colour, bool grey, bool progressive,
                 bool fullChroma) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Starting from a null buffer, libjpeg allocates and grows the memory itself, and the caller
    // has to free it.
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset quality,
    // sampling and scan layout, so those changes come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (fullChroma)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(info.input_components));
    for (int x = 0; x < width; ++x) {
        const auto at = static_cast<std::size_t>(x);
        if (grey) {
            // The ramp runs from 0 to 255 at x = width - 1, so a grey picture must be at least 2
            // wide. With width 5, x = 2 gives 510 / 4 = 127.
            row[at] = static_cast<unsigned char>(x * 255 / (width - 1));
        } else {
            row[3 * at] = static_cast<unsigned char>(colour.r);
            row[3 * at + 1] = static_cast<unsigned char>(colour.g);
            row[3 * at + 2] = static_cast<unsigned char>(colour.b);
        }
    }
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // out and outSize are final only after jpeg_finish_compress, and jpeg_destroy_compress does
    // not free the buffer.
    Bytes bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

std::size_t findMarker(const Bytes &d, int marker) {
    // Offset 2 skips the start-of-image marker, which has no length. A segment's length counts its
    // own two bytes but not the marker, so a segment at 2 with length 16 puts the next at 20. The
    // walk stops at 0xDA because the scan data after it is not divided into such segments.
    for (std::size_t at = 2; at + 4 <= d.size() && d[at] == 0xFF;) {
        if (d[at + 1] == marker)
            return at;
        if (d[at + 1] == 0xDA)
            break;
        at += 2 + static_cast<std::size_t>(d[at + 2] << 8 | d[at + 3]);
    }
    return d.size();
}

void setFrameSize(Bytes &d, int width, int height, int frame) {
    const std::size_t sof = findMarker(d, frame);
    // Marker, length and precision take five bytes, so the height starts at 5 and the width at 7.
    // A height of 300 is stored as 1, 44. If the marker is absent, sof is d.size() and at()
    // throws.
    d.at(sof + 5) = static_cast<unsigned char>(height >> 8);
    d.at(sof + 6) = static_cast<unsigned char>(height & 0xFF);
    d.at(sof + 7) = static_cast<unsigned char>(width >> 8);
    d.at(sof + 8) = static_cast<unsigned char>(width & 0xFF);
}
