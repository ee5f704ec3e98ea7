/*
 * Makes scratch files, folders, FIFOs and symbolic links and removes them in the destructor. Each
 * maker tracks its name before it touches the disk, so an entry left half made by a failure is
 * still removed. Relative names are resolved again at removal, so the current folder must then be
 * the one they were made in.
 */
#include "ScratchFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

ScratchFiles::~ScratchFiles() {
    // Backwards order removes r/anna.json before r, as rmdir takes only an empty folder.
    for (auto name = names_.rbegin(); name != names_.rend(); ++name) {
        ::chmod(name->c_str(), 0700);
        if (::unlink(name->c_str()) != 0)
            ::rmdir(name->c_str());
    }
}

void ScratchFiles::write(const std::string &name, const std::string &bytes) {
    track(name);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that could not be opened is in a failed state too, so this covers opening as well
    // as writing.
    if (!out)
        throw std::runtime_error("cannot write " + name);
}

void ScratchFiles::makeFolder(const std::string &name) {
    track(name);
    if (::mkdir(name.c_str(), 0700) != 0)
        throw std::runtime_error("cannot make folder " + name);
}

void ScratchFiles::makeFifo(const std::string &name) {
    track(name);
    if (::mkfifo(name.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make FIFO " + name);
}

void ScratchFiles::makeSymlink(const std::string &name, const std::string &target) {
    track(name);
    if (::symlink(target.c_str(), name.c_str()) != 0)
        throw std::runtime_error("cannot make symlink " + name);
}

void ScratchFiles::track(const std::string &name) {
    // A name written twice keeps its first place, so the removal order stays right.
    for (const std::string &known : names_)
        if (known == name)
            return;
    names_.push_back(name);
}

std::string contentOf(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
