#pragma once

#include <mutex>
#include <thread>

// Loads the system's font configuration on a thread of its own. The first
// text a window draws needs it, and reading it takes milliseconds that the
// application object spends mostly waiting for the display: started before
// that object and waited for before any font is used, the two overlap.
class FontConfigurationLoader {
  public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader &) = delete;
    FontConfigurationLoader &operator=(const FontConfigurationLoader &) = delete;

    // Returns once the configuration is loaded (or could not be: then the font
    // system tries again itself when first used). When the thread has not
    // begun loading yet, the caller loads it.
    void waitUntilLoaded();

  private:
    std::once_flag loaded_;
    std::thread thread_;
};
