#pragma once

#include <string>
#include <system_error>

// A folder that result files are dropped into: one file per attempt, each
// written whole under a temporary name and given its own name without
// replacing anything, so that a whole classroom may share one folder (a
// network share) with no locking. The folder may be one that students can
// write into but neither list nor read. Folder names are in the locale's encoding.
class ResultFolder {
  public:
    // A result file's mode, whatever the umask: the owner and the folder's
    // group (the teacher's, in a setgid folder) read it, no one else.
    static constexpr unsigned kFileMode = 0640;

    explicit ResultFolder(std::string path) : path_(std::move(path)) {}

    const std::string &path() const { return path_; }

    // Why no file can be written into the folder, none when one can:
    // ResultFolder("missing").problem() -> ENOENT. A file is written and
    // removed again, in every step as write() does it, under a name of its
    // own that no other user can have taken.
    std::error_code problem() const;
    // Writes bytes as a new file named after stem ("stem.json", or "stem-2.json"
    // and on when that name is taken); the file's path, or empty with the reason.
    // Once the file has its name it counts as written, even when the folder
    // cannot be synced afterwards.
    std::string write(const std::string &stem, const std::string &bytes,
                      std::error_code &error) const;
    // Makes the folder and its parents where missing; false with the reason.
    bool make(std::error_code &error) const;

    // The user's own folder for results that the results folder did not take:
    // $XDG_DATA_HOME/quiz/results, by default ~/.local/share/quiz/results.
    static ResultFolder ownFolder();
    // The user's own folder of the quiz's data: $XDG_DATA_HOME/quiz.
    static std::string ownDataFolder();

  private:
    std::string path_;
};
