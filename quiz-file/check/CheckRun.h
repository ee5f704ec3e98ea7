#pragma once

#include "core/QuizFlow.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// quiz-file check on the files and folders named: each question file checked
// as the quiz reads it, with the pictures beside it; a quiz.ini; a folder as
// the quiz sees it. Findings go to out; that
// a file is clean, and why one cannot be read, go to err.
class CheckRun {
  public:
    // as: the layout of every file, whatever its name; else each name tells.
    CheckRun(std::optional<QuizFlow::Subject> as, std::ostream &out, std::ostream &err);

    // 0 when no file has an error, 1 when one has, 2 when one cannot be read
    // or no name tells a file's layout (then no file is checked).
    int run(const std::vector<std::string> &paths);

  private:
    // A file's layout, from --as or its name; std::nullopt when neither tells.
    std::optional<QuizFlow::Subject> layoutOf(const std::string &path) const;
    void checkPath(const std::string &path);
    void checkFolder(const std::string &folder);
    // A quiz.ini.
    void checkSettings(const std::string &path);
    // The subject's file among the folder's names (sorted), and the files
    // misnamed for it; an error where there is none.
    void checkSubject(const std::string &folder, const std::vector<std::string> &names,
                      QuizFlow::Subject subject);
    // misnamed: the name the quiz opens it by, where the file's own is not it.
    void checkFile(const std::string &path, QuizFlow::Subject subject,
                   const std::string &misnamed = std::string());
    void noteErrors() { status_ = status_ == 0 ? 1 : status_; }

    std::optional<QuizFlow::Subject> as_;
    std::ostream &out_;
    std::ostream &err_;
    int status_ = 0;
};
