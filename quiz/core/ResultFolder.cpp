#include "core/ResultFolder.h"

#include "platform/core/FileReplacement.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files of other names than ours are never taken: a name taken by another
// attempt (the same second, host and process) moves on to the next number.
constexpr int kMaxNumbers = 1000;

std::error_code systemError(int error) { return {error, std::system_category()}; }

// A hidden name that no one can have planted a link or file under on purpose:
// new and random each time, and written only where nothing has that name.
std::string probeName() {
    std::random_device device;
    return ".quiz-check-" + std::to_string(device()) + "-" + std::to_string(::getpid());
}

} // namespace

std::error_code ResultFolder::problem() const {
    struct stat status;
    if (::stat(path_.c_str(), &status) != 0)
        return systemError(errno);
    if (!S_ISDIR(status.st_mode))
        return systemError(ENOTDIR);
    // A file written and removed again tells what the system allows, as the
    // permission bits alone cannot (a read-only mount, a drop folder, ACLs).
    for (int tries = 0; tries < kMaxNumbers; ++tries) {
        const std::string path = path_ + "/" + probeName();
        FileReplacement probe(path, false);
        probe.setMode(kFileMode);
        std::error_code error = probe.create();
        if (error)
            return error;
        error = probe.commit();
        if (probe.isPlaced())
            ::unlink(path.c_str());
        if (error != std::errc::file_exists)
            return error;
    }
    return systemError(EEXIST);
}

std::string ResultFolder::write(const std::string &stem, const std::string &bytes,
                                std::error_code &error) const {
    for (int number = 1; number <= kMaxNumbers; ++number) {
        std::string path =
            path_ + "/" + stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".json";
        FileReplacement file(path, false);
        if (file.isRefused())
            continue;
        file.setMode(kFileMode);
        if ((error = file.create()))
            return {};
        file.write(bytes);
        error = file.commit();
        if (file.isPlaced())
            return path;
        if (error != std::errc::file_exists)
            return {};
    }
    error = systemError(EEXIST);
    return {};
}

bool ResultFolder::make(std::error_code &error) const {
    for (std::size_t slash = 0; slash != std::string::npos;) {
        slash = path_.find('/', slash + 1);
        const std::string part = path_.substr(0, slash);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            error = systemError(errno);
            return false;
        }
    }
    error = problem();
    return !error;
}

std::string ResultFolder::ownDataFolder() {
    const char *data = std::getenv("XDG_DATA_HOME");
    // As the XDG rules say, a relative XDG_DATA_HOME is ignored.
    if (data != nullptr && data[0] == '/')
        return std::string(data) + "/quiz";
    const char *home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share/quiz";
}

ResultFolder ResultFolder::ownFolder() { return ResultFolder(ownDataFolder() + "/results"); }
