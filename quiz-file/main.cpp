// quiz-file: checks the quiz's question files and converts them to and from
// the Aiken format; see quiz-file --help.
#include "ErrorMessages.h"
#include "Messages.h"
#include "QuizFileCommand.h"
#include "UserLanguage.h"

#include <QtGlobal>

#include <iostream>
#include <new>

namespace {

// Qt's notes on its surroundings (no runtime folder, say) are not the
// program's to print: standard error holds quiz-file's own messages.
void keepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        printError(std::cerr, message.toStdString());
}

} // namespace

int main(int argc, char **argv) {
    qInstallMessageHandler(keepQtQuiet);
    installUserLanguage();
    // Out of memory, the files being written are removed as the stack unwinds,
    // and the program ends as for a file it cannot read or write.
    try {
        return runQuizFile(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::bad_alloc &) {
        printError(std::cerr, Messages::tr("out of memory").toStdString());
        return 2;
    }
}
