/*
 * Keeps the current result of a running attempt on disk and finds the entries whose program has
 * ended. Each entry holds the result's bytes together with where they belong and which process on
 * which host wrote them. The writer replaces its entry with keep and drops it with remove;
 * leftovers reads the same fields back and uses host, process number and start time to pass over
 * entries that are not its to deliver. It deletes nothing itself, but returns each entry's path
 * with its content.
 */
#include "core/AttemptJournal.h"

#include "core/ResultFolder.h"
#include "platform/core/FileReplacement.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *kSuffix = ".journal";

// When process pid started, in clock ticks after boot ("starttime" of
// /proc/PID/stat), to tell it from a later process that reuses its number;
// empty when it is not running.
std::string processStart(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return {};
    // The fields after the program's name, which may hold blanks and ")".
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The text after ") " begins with field 3, so i is the number of the field just read, and the
    // 20th word is field 22, starttime.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22)
            return field;
    return {};
}

QString fromLocal(const std::string &text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

// path_ is built from the member stem_, which is declared before it and so already set; the
// parameter has been moved from by then.
AttemptJournal::AttemptJournal(std::string stem, std::string resultsFolder)
    : stem_(std::move(stem)), resultsFolder_(std::move(resultsFolder)),
      path_(folder() + "/" + stem_ + kSuffix) {}

std::error_code AttemptJournal::keep(const std::string &result) {
    std::error_code error;
    // Made on each call, so the first keep needs no folder prepared beforehand.
    if (!ResultFolder(folder()).make(error))
        return error;
    const QJsonObject entry{
        {"results", fromLocal(resultsFolder_)},
        {"stem", fromLocal(stem_)},
        {"host", QSysInfo::machineHostName()},
        {"pid", static_cast<qint64>(::getpid())},
        {"pid_started", QString::fromStdString(processStart(::getpid()))},
        {"result", QString::fromUtf8(result.data(), static_cast<qsizetype>(result.size()))},
    };
    FileReplacement file(path_, true);
    file.setMode(0600);
    if ((error = file.create()))
        return error;
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact).toStdString());
    return file.commit();
}

void AttemptJournal::remove() { ::unlink(path_.c_str()); }

std::string AttemptJournal::folder() { return ResultFolder::ownDataFolder() + "/unsent"; }

std::vector<AttemptJournal::Leftover> AttemptJournal::leftovers() {
    std::vector<Leftover> found;
    const std::string where = folder();
    DIR *dir = ::opendir(where.c_str());
    if (dir == nullptr)
        return found;
    const QString host = QSysInfo::machineHostName();
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The name must be longer than the suffix, so "a.journal" is taken and a bare ".journal"
        // is not.
        if (name.size() <= std::strlen(kSuffix) ||
            name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) != 0)
            continue;
        std::string path = where;
        path.append(1, '/').append(name);
        QFile file(fromLocal(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Content that is not a JSON object yields an empty one, whose empty host then fails the
        // comparison with this computer's name.
        const QJsonObject journal = QJsonDocument::fromJson(file.readAll()).object();
        // Another computer's entry (a home folder on the network) is that computer's to deliver.
        if (journal.value("host").toString() != host)
            continue;
        const long pid = static_cast<long>(journal.value("pid").toInteger());
        const std::string started = journal.value("pid_started").toString().toStdString();
        // The number alone is not enough: if process 4321 ended and a new program got 4321, the
        // start times differ and the entry counts as left over. An entry without a start time
        // counts as left over too.
        if (pid > 0 && !started.empty() && processStart(pid) == started)
            continue; // its program is still running
        // encodeName undoes the decodeName of fromLocal, giving back the file names' local bytes.
        found.push_back({path, QFile::encodeName(journal.value("results").toString()).toStdString(),
                         QFile::encodeName(journal.value("stem").toString()).toStdString(),
                         journal.value("result").toString().toStdString()});
    }
    ::closedir(dir);
    // The entries stand in readdir's order, which is not sorted.
    return found;
}
