/*
 * Collects result files from folders and reads them into attempts sorted by time. addFolder() is
 * called for each folder and only gathers paths; read() then opens each one through readFile(),
 * parses it and sorts the attempts. A folder that cannot be listed is a failure with a reason for
 * the caller, while a bad file costs one warning and is left out.
 */
#include "ResultFiles.h"

#include "Messages.h"
#include "ResultFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isResultFileName(const char *name) {
    const std::size_t length = std::strlen(name);
    // Hidden files are passed over. The length is tested before the comparison, which would
    // otherwise start ahead of a short name's beginning.
    return name[0] != '.' && length > 5 && std::strcmp(name + length - 5, ".json") == 0;
}

std::string joined(const std::string &folder, const char *name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

} // namespace

bool ResultFiles::addFolder(const std::string &folder, std::string &reason) {
    // The pointer closes the folder on each way out of the function, the early returns included.
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        reason = std::strerror(errno);
        return false;
    }
    char resolved[PATH_MAX];
    // The resolved path shows that a folder was given twice, perhaps as "a" and "./a" or through a
    // link, so that its attempts are not counted double. If it cannot be resolved, the folder is
    // read without this test. The paths gathered below still begin with the name as given.
    if (::realpath(folder.c_str(), resolved) != nullptr) {
        if (std::find(folders_.begin(), folders_.end(), resolved) != folders_.end())
            return true;
        folders_.emplace_back(resolved);
    }
    std::vector<std::string> paths;
    // readdir() returns null both at the end and on an error, and only errno tells them apart. It
    // is cleared before each call, since the work in the loop may set it too.
    errno = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        if (isResultFileName(entry->d_name))
            paths.push_back(joined(folder, entry->d_name));
        errno = 0;
    }
    if (errno != 0) {
        reason = std::strerror(errno);
        return false;
    }
    // readdir() promises no order. Sorting within the folder makes the order of reading, and so of
    // the warnings, the same on each run, while the folders keep the order in which they were
    // added.
    std::sort(paths.begin(), paths.end());
    paths_.insert(paths_.end(), paths.begin(), paths.end());
    return true;
}

std::vector<Attempt> ResultFiles::read() {
    std::vector<Attempt> attempts;
    attempts.reserve(paths_.size());
    ResultFile reader;
    // One buffer serves all the files, so its memory is reused; readFile() empties it first.
    std::string bytes;
    for (const std::string &path : paths_) {
        Attempt attempt;
        // readFile() has already given its warning.
        if (!readFile(path, bytes))
            continue;
        if (!reader.read(bytes, attempt)) {
            warn(path, reader.problemLine(), reader.problem());
            continue;
        }
        attempt.path = path;
        attempts.push_back(std::move(attempt));
    }
    // Earliest start first, then the student's name, then the path, so that attempts started in
    // the same millisecond still have a fixed order.
    std::stable_sort(attempts.begin(), attempts.end(), [](const Attempt &a, const Attempt &b) {
        if (a.startedUtcMs != b.startedUtcMs)
            return a.startedUtcMs < b.startedUtcMs;
        if (const int order = a.student.compare(b.student))
            return order < 0;
        return a.path < b.path;
    });
    return attempts;
}

// Reads a regular file whole. A symbolic link is not followed: in a folder that
// students write into, it could point at any file of the teacher's, or at a
// device that never ends.
bool ResultFiles::readFile(const std::string &path, std::string &bytes) {
    bytes.clear();
    // O_NONBLOCK keeps the opening of a FIFO from waiting for a writer; the FIFO is then turned
    // away by the test for a regular file. O_NOFOLLOW makes a link in the last part of the path
    // fail with ELOOP.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        // Saved at once, because the calls that build the message may change errno.
        const int error = errno;
        warn(path, 0,
             error == ELOOP ? Messages::tr("a symbolic link, not read")
                            : Messages::tr("cannot be read: %1").arg(std::strerror(error)));
        return false;
    }
    struct stat status;
    QString problem;
    // Asked of the open descriptor, not the path, so the answer is about the very file that is
    // read below, even if the name is given to another file meanwhile.
    if (::fstat(fd, &status) != 0)
        problem = Messages::tr("cannot be read: %1").arg(std::strerror(errno));
    else if (!S_ISREG(status.st_mode))
        problem = Messages::tr("not a regular file, not read");
    else if (static_cast<std::uint64_t>(status.st_size) > kMaxBytes)
        problem = Messages::tr("larger than %1 MiB, too large for a result file, not read")
                      .arg(kMaxBytes >> 20);
    if (problem.isEmpty()) {
        // The size is only a first guess; the loop goes on until read() reports the end.
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t have = 0;
        // A file that grows while it is read is read up to the bound and no further.
        while (have < kMaxBytes + 1) {
            // A full buffer must grow before the next read, as a read of 0 bytes would look like
            // the end. With a file of 100 bytes, the first read fills the buffer, it grows to
            // 4096, and the next read returns 0. The one byte above the bound tells a file of just
            // the largest size from a larger one.
            if (have == bytes.size())
                bytes.resize(std::min(kMaxBytes + 1, std::max<std::size_t>(4096, 2 * have)));
            const ssize_t got = ::read(fd, &bytes[have], bytes.size() - have);
            if (got == 0)
                break;
            // A read interrupted by a signal is tried again; other errors end the loop.
            if (got > 0)
                have += static_cast<std::size_t>(got);
            else if (errno != EINTR) {
                problem = Messages::tr("cannot be read: %1").arg(std::strerror(errno));
                break;
            }
        }
        // Cuts off the unused part, so that the parser sees only bytes that were read.
        bytes.resize(have);
        if (problem.isEmpty() && have > kMaxBytes)
            problem = Messages::tr("larger than %1 MiB, too large for a result file, not read")
                          .arg(kMaxBytes >> 20);
    }
    ::close(fd);
    if (!problem.isEmpty())
        warn(path, 0, problem);
    return problem.isEmpty();
}

void ResultFiles::warn(const std::string &path, std::uint64_t line, const QString &text) {
    warnings_ << path;
    if (line > 0)
        warnings_ << ':' << line;
    warnings_ << ": warning: " << text.toStdString() << '\n';
}
