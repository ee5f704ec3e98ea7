#include "platform/core/FileReplacement.h"

#include "platform/core/PathNames.h"
#include "platform/core/SignalCleanup.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
constexpr const char *kAccessAcl = "system.posix_acl_access";

// path with each symbolic link followed to what it points to, as the system
// does, up to its limit of links; a link to nothing gives the name it points
// to. othersLink tells whether a link on the way belongs neither to the user
// nor to the owner of its folder: the rule by which the system itself refuses
// to follow a link planted in a shared folder.
std::string followLinks(std::string path, bool &othersLink) {
    othersLink = false;
    for (int links = 0; links < 40; ++links) {
        char to[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), to, sizeof to);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof to)
            break;
        const std::string folder = folderOf(path);
        struct stat link, holder;
        if (::lstat(path.c_str(), &link) != 0 || ::stat(folder.c_str(), &holder) != 0 ||
            (link.st_uid != ::geteuid() && link.st_uid != holder.st_uid))
            othersLink = true;
        const std::string pointed(to, static_cast<std::size_t>(length));
        if (pointed[0] == '/' || folder == ".")
            path = pointed;
        else
            path = (folder == "/" ? "" : folder) + "/" + pointed;
    }
    return path;
}

// The name of an open file in /proc, for linkat() of a file that has no name.
std::string procPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// "/a/.out.txt.Xy3kQ0" for "/a/out.txt": a hidden name beside it, new each time.
std::string temporaryNameFor(const std::string &path) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        static unsigned counter = 0;
        const unsigned seed = static_cast<unsigned>(::getpid()) * 7919u + ++counter;
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string name = folderOf(path) + "/." + fileNameOf(path) + ".";
    for (const unsigned char byte : random)
        name += letters[byte % (sizeof letters - 1)];
    return name;
}

// Moves from to to unless to exists. Where the file system cannot do that in
// one step (NFS, many FUSE and SMB mounts), from is linked as to, which fails
// when to exists, and then removed; only where it has no links either is to
// looked for first.
int renameWithoutReplacing(const char *from, const char *to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS)
        return errno;
    struct stat status;
    if (::lstat(to, &status) == 0)
        return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
}

// So that a rename just made survives a power cut. A file system that cannot
// sync a folder says EINVAL: it has nothing to sync. Nor has a folder that the
// user may write into but not open (a drop folder): syncing it is for its owner.
int syncFolder(const std::string &folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? 0 : errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// The access control list of path, copied to the file open as fd; a file
// without one leaves fd without one (a folder's default list may have given
// it one).
int copyAccessAcl(const std::string &path, int fd) {
    const ssize_t size = ::getxattr(path.c_str(), kAccessAcl, nullptr, 0);
    if (size < 0) {
        if (errno == ENOTSUP)
            return 0;
        if (errno != ENODATA)
            return errno;
        return ::fremovexattr(fd, kAccessAcl) == 0 || errno == ENODATA ? 0 : errno;
    }
    std::vector<char> acl(static_cast<std::size_t>(size));
    const ssize_t got = ::getxattr(path.c_str(), kAccessAcl, acl.data(), acl.size());
    if (got < 0)
        return errno;
    return ::fsetxattr(fd, kAccessAcl, acl.data(), static_cast<std::size_t>(got), 0) == 0 ? 0
                                                                                          : errno;
}

class RefusalCategory : public std::error_category {
  public:
    const char *name() const noexcept override { return "file replacement"; }
    std::string message(int refusal) const override {
        switch (static_cast<FileReplacement::Refusal>(refusal)) {
        case FileReplacement::Refusal::None:
            return "no refusal";
        case FileReplacement::Refusal::Exists:
            return std::strerror(EEXIST);
        case FileReplacement::Refusal::NotRegular:
            return "not a regular file";
        case FileReplacement::Refusal::SameAsInput:
            return "the same file as the input";
        case FileReplacement::Refusal::OthersLink:
            return "a symbolic link of another user";
        case FileReplacement::Refusal::OthersFile:
            return "a file of another user";
        }
        return "refused";
    }
    std::error_condition default_error_condition(int refusal) const noexcept override {
        if (static_cast<FileReplacement::Refusal>(refusal) == FileReplacement::Refusal::Exists)
            return std::errc::file_exists;
        return {refusal, *this};
    }
};

std::error_code systemError(int error) { return {error, std::system_category()}; }

} // namespace

const std::error_category &FileReplacement::refusalCategory() {
    static const RefusalCategory category;
    return category;
}

std::error_code make_error_code(FileReplacement::Refusal refusal) {
    return {static_cast<int>(refusal), FileReplacement::refusalCategory()};
}

FileReplacement::FileReplacement(std::string path, bool overwrite, Temporary temporary)
    : path_(std::move(path)), overwrite_(overwrite), kind_(temporary) {
    target_ = followLinks(path_, othersLink_);
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool FileReplacement::isRefused() const { return refusal() != Refusal::None; }

FileReplacement::Refusal FileReplacement::refusal(const std::string &input) const {
    struct stat status;
    if (::lstat(path_.c_str(), &status) != 0)
        return Refusal::None;
    const bool exists = ::stat(target_.c_str(), &status) == 0;
    if (exists) {
        if (!S_ISREG(status.st_mode))
            return Refusal::NotRegular;
        struct stat read;
        if (!input.empty() && ::stat(input.c_str(), &read) == 0 && read.st_dev == status.st_dev &&
            read.st_ino == status.st_ino)
            return Refusal::SameAsInput;
    }
    if (!overwrite_)
        return Refusal::Exists;
    if (othersLink_)
        return Refusal::OthersLink;
    if (exists && status.st_uid != ::geteuid())
        return Refusal::OthersFile;
    return Refusal::None;
}

std::error_code FileReplacement::create() {
    // A file without a name, made as open() makes a file, is given one only by
    // linkat() of its name in /proc.
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    if (kind_ == Temporary::UnnamedWherePossible && procMounted) {
        fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            if (mode_ && ::fchmod(fd_, *mode_) != 0)
                return systemError(errno);
            return {};
        }
    }
    return createNamed();
}

std::error_code FileReplacement::createNamed() {
    std::string name = folderOf(target_) + "/." + fileNameOf(target_) + ".XXXXXX";
    const SignalCleanup::HeldSignals held;
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0)
        return systemError(errno);
    temporary_ = name;
    cleanup_ = std::make_unique<SignalCleanup>(name);
    // As a file made by the usual open() would be, not private as mkostemp
    // makes it, unless a mode is given.
    mode_t mode = 0;
    if (mode_) {
        mode = *mode_;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return ::fchmod(fd_, mode) == 0 ? std::error_code() : systemError(errno);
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

std::error_code FileReplacement::commit() {
    if (!flush() || ::fsync(fd_) != 0)
        return systemError(error_ != 0 ? error_ : errno);
    // Looked at again: the links and the file may have changed meanwhile.
    bool othersLink = false;
    followLinks(path_, othersLink);
    if (othersLink && overwrite_)
        return Refusal::OthersLink;
    struct stat status;
    const bool replacing = ::stat(target_.c_str(), &status) == 0;
    if (replacing && !S_ISREG(status.st_mode))
        return Refusal::NotRegular;
    if (replacing && overwrite_ && status.st_uid != ::geteuid())
        return Refusal::OthersFile;
    int error = replacing && overwrite_ ? keepAttributesOfTarget() : 0;
    if (error == 0)
        error = temporary_.empty() ? placeUnnamed() : placeNamed();
    placed_ = error == 0;
    if (error == 0)
        error = syncFolder(folderOf(target_));
    return error == 0 ? std::error_code() : systemError(error);
}

// The replaced file's owner and group where the user may set them (root any,
// others a group they belong to), then its mode and access control list.
int FileReplacement::keepAttributesOfTarget() {
    struct stat status;
    if (::stat(target_.c_str(), &status) != 0)
        return errno;
    if (::fchown(fd_, status.st_uid, status.st_gid) != 0)
        (void)::fchown(fd_, static_cast<uid_t>(-1), status.st_gid);
    // After the owner, since a change of owner clears the set-user-ID bits.
    if (::fchmod(fd_, status.st_mode & 07777) != 0)
        return errno;
    return copyAccessAcl(target_, fd_);
}

// linkat() gives the file its final name unless that is taken, and never
// replaces a file: to replace one, the file is given a temporary name first,
// which a signal removes, and renamed over it.
int FileReplacement::placeUnnamed() {
    const std::string proc = procPathOf(fd_);
    int error = ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0
                    ? 0
                    : errno;
    if (error == EEXIST && overwrite_) {
        std::string name;
        std::unique_ptr<SignalCleanup> cleanup;
        do {
            name = temporaryNameFor(target_);
            const SignalCleanup::HeldSignals held;
            error = ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
                        ? 0
                        : errno;
            if (error == 0)
                cleanup = std::make_unique<SignalCleanup>(name);
        } while (error == EEXIST);
        if (error == 0 && ::rename(name.c_str(), target_.c_str()) != 0) {
            error = errno;
            ::unlink(name.c_str());
        }
    }
    ::close(fd_);
    fd_ = -1;
    return error;
}

int FileReplacement::placeNamed() {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        return errno;
    const int error = overwrite_ ? (::rename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno)
                                 : renameWithoutReplacing(temporary_.c_str(), target_.c_str());
    if (error == 0) {
        temporary_.clear();
        cleanup_.reset();
    }
    return error;
}
