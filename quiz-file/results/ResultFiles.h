#pragma once

#include "core/Attempt.h"
#include "results/WarningFold.h"

#include <iosfwd>
#include <string>
#include <vector>

// The result files in folders: every regular file whose name ends in ".json"
// directly in each folder, hidden files (a writer's temporary files) left out.
// A file that cannot be read or is not a result file is a warning naming it,
// "FILE:LINE: warning: TEXT" (or "FILE: warning: TEXT" without a line), and
// is left out (past a score of one kind, folded: WarningFold); the others
// come out as attempts, with their files' owners and times of change, sorted
// by the time they started, then by student, then by file name.
class ResultFiles {
  public:
    explicit ResultFiles(std::ostream &warnings) : warnings_(warnings) {}

    // Lists the result files of a folder; false with the reason when the
    // folder cannot be read. A folder listed twice is read once.
    bool addFolder(const std::string &folder, std::string &reason);
    // Reads the files listed.
    std::vector<Attempt> read();

    // The largest result file read: far more than any test's results, and a
    // bound on what a foreign file can make the reader hold.
    static constexpr std::size_t kMaxBytes = 16u << 20;

  private:
    WarningFold warnings_;
    std::vector<std::string> folders_; // as the system resolves them
    std::vector<std::string> paths_;
};
