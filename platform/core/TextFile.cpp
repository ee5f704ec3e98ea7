#include "platform/core/TextFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/LineStops.h"

#include <cerrno>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// From this length on a line grows straight to the most the rest of the file
// can hold, so that it is never copied while it grows.
constexpr std::size_t kLongLine = std::size_t{1024} * 1024;
constexpr std::size_t kMaxToken = 32;

// Codes of the error table for the system's error numbers; any other number
// stands for itself.
int codeForErrno(int error) {
    switch (error) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
        return 5;
    default:
        return error;
    }
}

// A missing file is 2, but a missing folder on its path is 3. A socket or a
// device without its driver cannot be opened at all: like any other file that
// is not a regular one, it is refused with 5.
int codeForOpenErrno(int error, const std::string &name) {
    if (error == ENXIO || error == ENODEV)
        return 5;
    if (error == ENOENT) {
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos && slash != 0) {
            struct stat folder;
            if (::stat(name.substr(0, slash).c_str(), &folder) != 0)
                return 3;
        }
    }
    return codeForErrno(error);
}

int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "+10" -> 10, "$FFFFFFFF" -> -1, "-$80000000" -> -2147483648, "$000000001" -> 1;
// "0x", "00x1F", "$100000000" and "2147483648" are invalid.
bool parseInteger(const unsigned char *s, std::size_t n, std::int32_t &value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == n)
        return false;
    if (hex) {
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const int digit = hexDigit(s[i]);
            if (digit < 0)
                return false;
            if ((significant > 0 || digit != 0) && ++significant > 8)
                return false;
            pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
        }
        // A sign negates the 32-bit pattern, wrapping around.
        if (negative)
            pattern = 0u - pattern;
        value = static_cast<std::int32_t>(pattern);
        return true;
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > limit)
            return false;
    }
    const std::int64_t signedValue =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

} // namespace

TextFile::TextFile() : buffer_(new Buffer()), stops_(new std::uint32_t[kBufferSize + 1]) {}

TextFile::~TextFile() { close(); }

void TextFile::open(const std::string &name) {
    close();
    name_ = name;
    pending_ = 0;
    const int code = openNamed();
    if (code != 0)
        fail(code);
}

void TextFile::close() {
    if (fd_ >= 0)
        ::close(fd_); // also releases the lock
    fd_ = -1;
    resetPosition();
}

void TextFile::resetPosition() {
    pos_ = end_ = 0;
    offset_ = 0;
    lineFeeds_ = 0;
    linesCut_ = 0;
    highBytes_ = false;
}

int TextFile::openNamed() {
    // An empty name is the process's standard input, which a windowed program
    // does not have: it is refused without being touched.
    if (name_.empty())
        return 6;
    if (name_.find('\0') != std::string::npos)
        return 3;
    // Without blocking, so that a FIFO or a device with the name cannot hang us.
    const int fd = ::open(name_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return codeForOpenErrno(errno, name_);
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return codeForErrno(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return 5;
    }
    // Others may read the file while we do, but a writer holding an exclusive
    // lock keeps us out. A file system without locks is read unlocked.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return 32;
    }
    fd_ = fd;
    resetPosition();
    return 0;
}

bool TextFile::ensureOpen() {
    if (fd_ >= 0)
        return true;
    const int code = openNamed();
    if (code == 0)
        return true;
    fail(name_.empty() ? code : 104);
    return false;
}

bool TextFile::fillOrOpen() { return ensureOpen() && (pos_ < end_ || fill()); }

bool TextFile::fill(std::size_t from) {
    pos_ = end_ = from;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_->bytes + from, kBufferSize - from);
        if (got > 0) {
            end_ = from + static_cast<std::size_t>(got);
            offset_ += static_cast<std::size_t>(got);
            indexStops(from);
            return true;
        }
        if (got == 0)
            return false;
        if (errno != EINTR) {
            fail(codeForErrno(errno));
            return false;
        }
    }
}

void TextFile::indexStops(std::size_t from) {
    std::uint32_t *out =
        widestIndexOfLineStops()(buffer_->bytes, from, end_, stops_.get(), highBytes_);
    *out = static_cast<std::uint32_t>(end_);
    stop_ = stops_.get();
}

void TextFile::fail(int code) {
    if (pending_ == 0)
        pending_ = code;
}

void TextFile::raisePending() {
    const int code = pending_;
    pending_ = 0;
    throw EInOutError(code);
}

std::int32_t TextFile::readInteger() {
    if (!ensureOpen())
        return 0;
    for (;;) {
        if (pos_ == end_ && !fill())
            return 0;
        const auto byte = static_cast<unsigned char>(buffer_->bytes[pos_]);
        if (byte == kCtrlZ)
            return 0;
        if (byte > 32)
            break;
        if (byte == '\n')
            ++lineFeeds_;
        ++pos_;
    }
    unsigned char token[kMaxToken];
    std::size_t length = 0;
    while (length < kMaxToken && (pos_ < end_ || fill())) {
        const auto byte = static_cast<unsigned char>(buffer_->bytes[pos_]);
        if (byte <= 32)
            break;
        token[length++] = byte;
        ++pos_;
    }
    std::int32_t value = 0;
    if (!parseInteger(token, length, value)) {
        fail(106);
        return 0;
    }
    return value;
}

void TextFile::skipLine() {
    if (!ensureOpen())
        return;
    for (;;) {
        if (pos_ == end_ && !fill())
            return;
        const std::size_t at = nextStop();
        if (at == end_) {
            pos_ = end_;
            continue;
        }
        const char byte = buffer_->bytes[at];
        if (byte == kCtrlZ) {
            pos_ = at;
            return;
        }
        pos_ = at + 1;
        if (byte == '\n') {
            ++lineFeeds_;
            return;
        }
    }
}

// Any line: across refills of the buffer, with CRs and Ctrl-Z.
void TextFile::readLongLine(std::string &text) {
    text.clear();
    if (!ensureOpen())
        return;
    for (;;) {
        if (pos_ == end_ && !fill(fillOffsetFor(text)))
            return;
        const std::size_t at = nextStop();
        if (at == end_)
            reserveForLongLine(text, end_ - pos_);
        // A CR right before a line feed is no stop of the index, and no part of the text.
        const bool crLf =
            at != end_ && at > pos_ && buffer_->bytes[at] == '\n' && buffer_->bytes[at - 1] == '\r';
        text.append(buffer_->bytes + pos_, at - pos_ - (crLf ? 1 : 0));
        if (at == end_) {
            pos_ = end_;
            continue;
        }
        const char byte = buffer_->bytes[at];
        pos_ = at + 1;
        if (byte == '\n') {
            ++lineFeeds_;
            return;
        }
        if (byte == kCtrlZ) {
            ++linesCut_;
            skipLine();
            return;
        }
        // A carriage return is never block of the text.
    }
}

// A copy of a page or more runs several times slower when its destination
// lies 1 to 31 bytes past its source within a page. When the next copy into a
// long line would come near that, the buffer takes the line's next bytes 64
// bytes in: the later copies into the line, and those from the file, then
// stay clear of it.
std::size_t TextFile::fillOffsetFor(const std::string &text) const {
    constexpr std::uintptr_t kPage = 4096;
    constexpr std::size_t kShift = 64;
    const auto destination = reinterpret_cast<std::uintptr_t>(text.data() + text.size());
    const auto source = reinterpret_cast<std::uintptr_t>(buffer_->bytes);
    const std::uintptr_t gap = (destination - source) % kPage;
    return gap > 0 && gap < kShift ? kShift : 0;
}

void TextFile::reserveForLongLine(std::string &text, std::size_t more) {
    const std::size_t needed = text.size() + more;
    if (needed <= text.capacity() || needed < kLongLine)
        return;
    struct stat status;
    if (::fstat(fd_, &status) != 0)
        return;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    const std::uint64_t rest = size > offset_ ? size - offset_ : 0;
    try {
        text.reserve(needed + static_cast<std::size_t>(rest));
    } catch (const std::bad_alloc &) {
        // Then the text grows step by step, as any other.
        return;
    } catch (const std::length_error &) {
        return;
    }
    // Huge pages, where the system offers them, spare most of the page faults
    // of filling a text this long.
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(text.data() + text.size());
    const auto last = reinterpret_cast<std::uintptr_t>(text.data() + text.capacity());
    const std::uintptr_t alignedFirst = (first + pageSize - 1) / pageSize * pageSize;
    if (last > alignedFirst)
        ::madvise(text.data() + (alignedFirst - reinterpret_cast<std::uintptr_t>(text.data())),
                  last - alignedFirst, MADV_HUGEPAGE);
}
