/*
 * Reads a regular file in pieces through one buffer: open() first, then next() until it gives an
 * empty piece, with rewind() for another pass.
 */
#include "text/InputFile.h"

#include "Messages.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

} // namespace

InputFile::InputFile() : buffer_(kPieceSize) {}

InputFile::~InputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool InputFile::open(const std::string &path, std::string &reason) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. The type is then
    // checked on the open descriptor, so it is that of the very file read.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat status;
    if (::fstat(fd_, &status) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? std::strerror(EISDIR)
                                         : Messages::tr("not a regular file").toStdString();
        return false;
    }
    return true;
}

bool InputFile::rewind(std::string &reason) {
    if (::lseek(fd_, 0, SEEK_SET) == 0)
        return true;
    reason = std::strerror(errno);
    return false;
}

// The piece points into buffer_ and holds only until the next call. At the end of the file it is
// empty and the result still true; a read interrupted by a signal is tried again.
bool InputFile::next(std::string_view &piece, std::string &reason) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got >= 0) {
            piece = std::string_view(buffer_.data(), static_cast<std::size_t>(got));
            return true;
        }
        if (errno != EINTR) {
            reason = std::strerror(errno);
            return false;
        }
    }
}
