// quiz-file: checks the quiz's question files and converts them to and from
// the Aiken format; see quiz-file --help.
#include "QuizFileCommand.h"
#include "UserLanguage.h"

#include <QGuiApplication>

#include <iostream>

namespace {

// Qt's notes on its surroundings (no runtime folder, say) are not the
// program's to print: standard error holds quiz-file's own messages.
void keepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "quiz-file: " << message.toStdString() << '\n';
}

} // namespace

int main(int argc, char **argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The window's fonts are measured, never shown: no display is needed. Qt
    // is given the program's name alone, so that it takes no argument for its own.
    qInstallMessageHandler(keepQtQuiet);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    installUserLanguage(app);
    return runQuizFile(arguments, std::cout, std::cerr);
}
