#include "FileReplacement.h"

#include "PathNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// Moves from to to unless to exists. Where the file system cannot do that in
// one step, to is looked for first.
int renameWithoutReplacing(const char *from, const char *to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat status;
    if (::lstat(to, &status) == 0)
        return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
}

} // namespace

FileReplacement::FileReplacement(std::string path, bool overwrite)
    : path_(std::move(path)), overwrite_(overwrite) {}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool FileReplacement::isRefused() const {
    struct stat status;
    return !overwrite_ && ::lstat(path_.c_str(), &status) == 0;
}

bool FileReplacement::create(std::string &reason) {
    std::string name = folderOf(path_) + "/." + fileNameOf(path_) + ".XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        reason = std::strerror(errno);
        return false;
    }
    temporary_ = name;
    // As a file made by the usual open() would be, not private as mkostemp makes it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    return true;
}

void FileReplacement::write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() < kBufferSize) {
        buffer_.append(bytes);
        return;
    }
    // A large piece goes out as it is, without a copy.
    flush();
    writeOut(bytes);
}

bool FileReplacement::flush() {
    writeOut(buffer_);
    buffer_.clear();
    return error_ == 0;
}

void FileReplacement::writeOut(std::string_view bytes) {
    std::size_t done = 0;
    while (error_ == 0 && done < bytes.size()) {
        const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote > 0)
            done += static_cast<std::size_t>(wrote);
        else if (wrote == 0)
            error_ = EIO; // no progress: never loop on it
        else if (errno != EINTR)
            error_ = errno;
    }
}

bool FileReplacement::commit(std::string &reason) {
    if (!flush() || ::fsync(fd_) != 0) {
        reason = std::strerror(error_ != 0 ? error_ : errno);
        return false;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        reason = std::strerror(errno);
        return false;
    }
    const int error = overwrite_ ? (::rename(temporary_.c_str(), path_.c_str()) == 0 ? 0 : errno)
                                 : renameWithoutReplacing(temporary_.c_str(), path_.c_str());
    if (error != 0) {
        reason = std::strerror(error);
        return false;
    }
    temporary_.clear();
    return true;
}
