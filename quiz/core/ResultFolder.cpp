#include "core/ResultFolder.h"

#include "platform/core/FileReplacement.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

namespace {

// Files of other names than ours are never taken: a name taken by another
// attempt (the same second, host and process) moves on to the next number.
constexpr int kMaxNumbers = 1000;

} // namespace

std::string ResultFolder::problem() const {
    struct stat status;
    if (::stat(path_.c_str(), &status) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return std::strerror(ENOTDIR);
    // A file made and removed again tells what the system allows, as the
    // permission bits alone cannot (a read-only mount, a drop folder, ACLs).
    FileReplacement probe(path_ + "/.quiz-check", false);
    std::string reason;
    return probe.create(reason) ? std::string() : reason;
}

std::string ResultFolder::write(const std::string &stem, const std::string &bytes,
                                std::string &reason) const {
    for (int number = 1; number <= kMaxNumbers; ++number) {
        std::string path =
            path_ + "/" + stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".json";
        FileReplacement file(path, false);
        if (file.isRefused())
            continue;
        if (!file.create(reason))
            return {};
        file.write(bytes);
        if (file.commit(reason))
            return path;
        if (reason != std::strerror(EEXIST))
            return {};
    }
    reason = std::strerror(EEXIST);
    return {};
}

bool ResultFolder::make(std::string &reason) const {
    for (std::size_t slash = 0; slash != std::string::npos;) {
        slash = path_.find('/', slash + 1);
        const std::string part = path_.substr(0, slash);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            reason = std::strerror(errno);
            return false;
        }
    }
    reason = problem();
    return reason.empty();
}

ResultFolder ResultFolder::ownFolder() {
    const char *data = std::getenv("XDG_DATA_HOME");
    // As the XDG rules say, a relative XDG_DATA_HOME is ignored.
    if (data != nullptr && data[0] == '/')
        return ResultFolder(std::string(data) + "/quiz/results");
    const char *home = std::getenv("HOME");
    return ResultFolder(std::string(home != nullptr ? home : "") + "/.local/share/quiz/results");
}
