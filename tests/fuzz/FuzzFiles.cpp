/*
 * Gives fuzz targets a scratch working folder, files in it and a split input. Relative names given
 * to place land in that folder only while a PrivateFolder lives.
 */
#include "FuzzFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct TemporaryFolder {
    TemporaryFolder()
        : path((std::filesystem::temp_directory_path() / "quiz-fuzz-XXXXXX").string()) {
        // mkdtemp replaces the X's inside path itself, so path then names the folder made.
        if (::mkdtemp(path.data()) == nullptr)
            std::abort();
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

} // namespace

PrivateFolder::PrivateFolder() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Shared by every PrivateFolder in the process, so files one run leaves are still there in the
    // next.
    static const TemporaryFolder folder;
    if (previous_ < 0 || ::chdir(folder.path.c_str()) != 0)
        std::abort();
}

PrivateFolder::~PrivateFolder() {
    if (::fchdir(previous_) != 0)
        std::abort();
    ::close(previous_);
}

void place(const char *name, const std::string_view *bytes) {
    std::filesystem::remove(name);
    // Null leaves no file, while an empty view makes an empty one.
    if (bytes == nullptr)
        return;
    std::ofstream out(name, std::ios::binary);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

std::vector<std::string_view> threeParts(std::string_view input) {
    std::vector<std::string_view> parts;
    const std::string_view separator = "\n~~\n";
    for (;;) {
        const std::size_t at = input.find(separator);
        if (at == std::string_view::npos || parts.size() == 2)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    // Runs even for empty input, so callers can take the first and last part unchecked.
    parts.push_back(input);
    return parts;
}
