#include "platform/widgets/FontConfigurationLoader.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigurationLoader::FontConfigurationLoader() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the font system loads it when first used.
    }
}

FontConfigurationLoader::~FontConfigurationLoader() { waitUntilLoaded(); }

void FontConfigurationLoader::waitUntilLoaded() {
    if (thread_.joinable())
        thread_.join();
}
