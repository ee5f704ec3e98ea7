#include "picture/WindowPicture.h"

#include <cstddef>

// Defined in the source that the build generates from picture/winter_forest.jpg.
extern const unsigned char windowPictureBytes[];
extern const std::size_t windowPictureBytes_size;

std::string_view windowPictureJpeg() {
    return {reinterpret_cast<const char *>(windowPictureBytes), windowPictureBytes_size};
}
