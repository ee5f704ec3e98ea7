#pragma once

#include "core/QuizFlow.h"

#include <optional>
#include <string>

// The names the quiz opens its question files by, and the names a teacher
// gives them by mistake: another case, ".txt" after the name (as an editor
// adds it), a zero too many or too few.
//   meantSubject("1.dat") -> Informatics, exact;   meantSubject("1.DAT.txt") -> Informatics
//   meantSubject("2.dat") -> Russian;               meantSubject("notes.txt") -> nullopt
struct QuestionFileName {
    QuizFlow::Subject subject;
    bool exact; // the very name the quiz opens

    static std::optional<QuestionFileName> of(const std::string &fileName);
    // "1.dat" or "02.dat".
    static std::string nameOf(QuizFlow::Subject subject);
    // The subject's item in the quiz's menu: "Информатика", "русский язык".
    static std::string menuItemOf(QuizFlow::Subject subject);
};
