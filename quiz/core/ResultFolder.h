#pragma once

#include <string>

// A folder that result files are dropped into: one file per attempt, each
// written whole under a temporary name and renamed into place without
// replacing anything, so that a whole classroom may share one folder (a
// network share) with no locking. Folder names are in the locale's encoding.
class ResultFolder {
  public:
    explicit ResultFolder(std::string path) : path_(std::move(path)) {}

    const std::string &path() const { return path_; }

    // The system's reason why no file can be made in the folder, empty when
    // one can: ResultFolder("missing").problem() -> "No such file or directory".
    std::string problem() const;
    // Writes bytes as a new file named after stem ("stem.json", or "stem-2.json"
    // and on when that name is taken); the file's path, or empty with the reason.
    std::string write(const std::string &stem, const std::string &bytes, std::string &reason) const;
    // Makes the folder and its parents where missing; false with the reason.
    bool make(std::string &reason) const;

    // The user's own folder for results that the results folder did not take:
    // $XDG_DATA_HOME/quiz/results, by default ~/.local/share/quiz/results.
    static ResultFolder ownFolder();

  private:
    std::string path_;
};
