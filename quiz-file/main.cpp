// quiz-file: checks the quiz's question files and converts them to and from
// the Aiken format; see quiz-file --help.
#include "QuizFileCommand.h"
#include "UserLanguage.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    installUserLanguage(app);
    return runQuizFile(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
