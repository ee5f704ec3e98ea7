#include "platform/widgets/TJPEGImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any bytes as a picture, decoded for a true-colour and for an 8-bit display:
// either a picture of the header's size or EJPEG, never a crash or a leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    TJPEGImage image;
    image.loadFromBytes(data, size);
    for (int depth : {24, 8}) {
        try {
            const QImage &bitmap = image.bitmap(depth);
            if (bitmap.width() != image.width() || bitmap.height() != image.height())
                std::abort();
            if (depth == 8 && bitmap.colorCount() > 236)
                std::abort();
        } catch (const EJPEG &) {
        }
    }
    return 0;
}
