/*
 * Makes a folder, or the folder holding a given file, the current one.
 */
#include "core/StartFolder.h"

#include "platform/core/PathNames.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string cannotOpen(const std::string &path, int error) {
    return "Cannot open \"" + path + "\": " + std::strerror(error);
}

} // namespace

std::string enterStartFolder(const std::string &path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return cannotOpen(path, errno);
    const std::string folder = S_ISDIR(status.st_mode) ? path : folderOf(path);
    // The message names the path as it was given, even when its containing folder is what could
    // not be entered.
    if (::chdir(folder.c_str()) != 0)
        return cannotOpen(path, errno);
    return {};
}
