/*
 * Finds which subject a question file's name means: the exact names are tried first as written,
 * then a lowered copy without its ".txt" ending is compared with the near misses.
 */
#include "check/QuestionFileName.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::optional<QuestionFileName> QuestionFileName::of(const std::string &fileName) {
    using Subject = QuizFlow::Subject;
    // This comes before lowering, since exact means this very spelling: "1.DAT" falls through and
    // gives Informatics with exact false.
    for (Subject subject : {Subject::Informatics, Subject::Russian})
        if (fileName == nameOf(subject))
            return QuestionFileName{subject, true};
    std::string name = lowerAscii(fileName);
    // One ending is dropped, no more: "1.dat.txt.txt" becomes "1.dat.txt" and gives nullopt.
    if (endsWith(name, ".txt"))
        name.resize(name.size() - 4);
    if (name == "1.dat" || name == "01.dat")
        return QuestionFileName{Subject::Informatics, false};
    if (name == "02.dat" || name == "2.dat")
        return QuestionFileName{Subject::Russian, false};
    return std::nullopt;
}

std::string QuestionFileName::nameOf(QuizFlow::Subject subject) {
    return subject == QuizFlow::Subject::Informatics ? "1.dat" : "02.dat";
}

std::string QuestionFileName::menuItemOf(QuizFlow::Subject subject) {
    return subject == QuizFlow::Subject::Informatics ? "Информатика" : "русский язык";
}
