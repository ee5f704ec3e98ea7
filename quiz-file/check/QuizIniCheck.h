#pragma once

#include <iosfwd>
#include <string>

class Report;

// quiz-file check on a quiz.ini: every finding of the quiz's own reader, as
// "quiz.ini:LINE: error: text".
class QuizIniCheck {
  public:
    // Whether the file is a settings file by its name, "quiz.ini".
    static bool isSettingsFile(const std::string &path);

    // Reports the findings of the file at path; false with the reason when the
    // file cannot be read at all.
    static bool run(const std::string &path, Report &report, std::string &reason);
};
