#include "results/ResultFiles.h"

#include "Messages.h"
#include "core/ResultFile.h"
#include "results/ResultProblemText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isResultFileName(const char *name) {
    const std::size_t length = std::strlen(name);
    return name[0] != '.' && length > 5 && std::strcmp(name + length - 5, ".json") == 0;
}

std::string joined(const std::string &folder, const char *name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

// What reading one file gave: an attempt and its file's owner, or the
// problem and its line.
struct Reading {
    Attempt attempt;
    uid_t owner = 0;
    QString problem;
    std::uint64_t line = 0;
};

QString errorText(int error) {
    return Messages::tr("cannot be read: %1").arg(std::strerror(error));
}

QString tooLarge() {
    return Messages::tr("larger than %1 MiB, too large for a result file, not read")
        .arg(ResultFiles::kMaxBytes >> 20);
}

// Reads a regular file whole; the problem when it cannot. A symbolic link is
// not followed: in a folder that students write into, it could point at any
// file of the teacher's, or at a device that never ends.
QString readFile(const std::string &path, std::string &bytes, Reading &reading) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        return errno == ELOOP ? Messages::tr("a symbolic link, not read") : errorText(errno);
    struct stat status;
    QString problem;
    if (::fstat(fd, &status) != 0)
        problem = errorText(errno);
    else if (!S_ISREG(status.st_mode))
        problem = Messages::tr("not a regular file, not read");
    else if (static_cast<std::uint64_t>(status.st_size) > ResultFiles::kMaxBytes)
        problem = tooLarge();
    reading.owner = status.st_uid;
    reading.attempt.changedUtcMs =
        std::int64_t{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1000000;
    std::size_t have = 0;
    // A file that grows while it is read is read up to the bound and no further.
    if (problem.isEmpty())
        bytes.resize(static_cast<std::size_t>(status.st_size));
    while (problem.isEmpty() && have <= ResultFiles::kMaxBytes) {
        if (have == bytes.size())
            bytes.resize(
                std::min(ResultFiles::kMaxBytes + 1, std::max<std::size_t>(4096, 2 * have)));
        const ssize_t got = ::read(fd, &bytes[have], bytes.size() - have);
        if (got == 0)
            break;
        if (got > 0)
            have += static_cast<std::size_t>(got);
        else if (errno != EINTR)
            problem = errorText(errno);
    }
    ::close(fd);
    bytes.resize(have);
    if (problem.isEmpty() && have > ResultFiles::kMaxBytes)
        problem = tooLarge();
    return problem;
}

// The login of a user, or the user's number when it has none.
QString loginOf(uid_t user) {
    std::vector<char> buffer(4096);
    struct passwd entry;
    struct passwd *found = nullptr;
    while (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return found != nullptr ? QString::fromLocal8Bit(found->pw_name) : QString::number(user);
}

void readEach(const std::vector<std::string> &paths, std::vector<Reading> &readings,
              std::size_t first, std::size_t step) {
    ResultFile reader;
    std::string bytes;
    for (std::size_t i = first; i < paths.size(); i += step) {
        Reading &reading = readings[i];
        reading.problem = readFile(paths[i], bytes, reading);
        if (!reading.problem.isEmpty())
            continue;
        if (!reader.read(bytes, reading.attempt)) {
            reading.problem = resultProblemText(reader.problem());
            reading.line = reader.problem().line;
        }
    }
}

} // namespace

bool ResultFiles::addFolder(const std::string &folder, std::string &reason) {
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        reason = std::strerror(errno);
        return false;
    }
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) != nullptr) {
        if (std::find(folders_.begin(), folders_.end(), resolved) != folders_.end())
            return true;
        folders_.emplace_back(resolved);
    }
    std::vector<std::string> paths;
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
    std::sort(paths.begin(), paths.end());
    paths_.insert(paths_.end(), paths.begin(), paths.end());
    return true;
}

// The files are read on several threads, for the folder of a whole school
// year; the warnings and the attempts come out in the same order all the same.
// Thread t reads the files t, t + threads, t + 2 * threads...; this thread
// reads the share of any thread that the system would not start.
std::vector<Attempt> ResultFiles::read() {
    std::vector<Reading> readings(paths_.size());
    const std::size_t threads = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), paths_.size() / 256), 1, 8);
    std::vector<std::thread> workers;
    std::size_t started = 1;
    try {
        for (; started < threads; ++started)
            workers.emplace_back(readEach, std::cref(paths_), std::ref(readings), started, threads);
    } catch (const std::system_error &) {
    }
    readEach(paths_, readings, 0, threads);
    for (std::size_t t = started; t < threads; ++t)
        readEach(paths_, readings, t, threads);
    for (std::thread &worker : workers)
        worker.join();

    std::vector<Attempt> attempts;
    attempts.reserve(readings.size());
    std::map<uid_t, QString> logins;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (!readings[i].problem.isEmpty()) {
            warnings_.warn(paths_[i], readings[i].line, readings[i].problem, readings[i].problem);
            continue;
        }
        readings[i].attempt.path = paths_[i];
        const auto login = logins.try_emplace(readings[i].owner);
        if (login.second)
            login.first->second = loginOf(readings[i].owner);
        readings[i].attempt.owner = login.first->second;
        attempts.push_back(std::move(readings[i].attempt));
    }
    warnings_.finish();
    std::stable_sort(attempts.begin(), attempts.end(), [](const Attempt &a, const Attempt &b) {
        if (a.startedUtcMs != b.startedUtcMs)
            return a.startedUtcMs < b.startedUtcMs;
        if (const int order = a.student.compare(b.student))
            return order < 0;
        return a.path < b.path;
    });
    return attempts;
}
