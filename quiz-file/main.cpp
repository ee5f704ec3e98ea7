// quiz-file: checks the quiz's question files and converts them to and from
// the Aiken format; see quiz-file --help.
#include "Messages.h"
#include "QuizFileCommand.h"

#include <iostream>
#include <new>

int main(int argc, char **argv) {
    // Out of memory, the files being written are removed as the stack unwinds,
    // and the program ends as for a file it cannot read or write.
    try {
        return runQuizFile(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::bad_alloc &) {
        std::cerr << "quiz-file: " << Messages::tr("out of memory").toStdString() << '\n';
        return 2;
    }
}
