#pragma once

#include <QString>

#include <string>
#include <system_error>

// How many attempts each student has started at each test on this computer,
// for quiz.ini's `attempts`: a small JSON file in the user's data folder,
// beside the folder of results kept there. An attempt counts when it starts,
// so that closing the window or killing the quiz gives none back.
class AttemptTally {
  public:
    // A test, and who takes it: the results folder (the quiz folder when no
    // results are kept), the student's name as typed (empty without ask_name:
    // the login then tells students apart), the question file and its SHA-256,
    // so that another test in the same folder next week starts afresh.
    struct Test {
        QString folder;
        QString student;
        QString file;
        QString fileSha256;
    };

    explicit AttemptTally(std::string path) : path_(std::move(path)) {}
    // $XDG_DATA_HOME/quiz/attempts.json, by default ~/.local/share/quiz/attempts.json.
    static AttemptTally ownTally();

    const std::string &path() const { return path_; }

    // The attempts started at test; 0 when the file is missing or unreadable.
    // Names count as one whatever their case and spacing: "Иванов  иван" is "Иванов Иван".
    int started(const Test &test) const;
    // Counts one more attempt at test; the error when it cannot be written.
    std::error_code count(const Test &test) const;

  private:
    std::string path_;
};
