#pragma once

#include <string_view>

// The JPEG file of the results panel's picture, built into the program.
std::string_view windowPictureJpeg();
