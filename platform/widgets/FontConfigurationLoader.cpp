#include "platform/widgets/FontConfigurationLoader.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigurationLoader::FontConfigurationLoader() {
    try {
        thread_ = std::thread([this] { waitUntilLoaded(); });
    } catch (const std::system_error &) {
        // No thread to spare: the configuration loads when it is waited for.
    }
}

FontConfigurationLoader::~FontConfigurationLoader() {
    if (thread_.joinable())
        thread_.join();
}

// Whichever thread comes first loads the configuration; the other waits for
// it if it is under way, or finds it done. A new thread can wait a millisecond
// or two for a processor on a busy or virtual machine, and then the caller
// loads it sooner than the thread would have: it is not joined here.
void FontConfigurationLoader::waitUntilLoaded() {
    std::call_once(loaded_, [] { FcInit(); });
}
