// quiz-file: checks the quiz's question files and converts them to and from
// the Aiken format; see quiz-file --help.
#include "Messages.h"
#include "QuizFileCommand.h"
#include "UserLanguage.h"

#include <QGuiApplication>

#include <iostream>
#include <memory>
#include <new>

namespace {

// Qt's notes on its surroundings (no runtime folder, say) are not the
// program's to print: standard error holds quiz-file's own messages.
void keepQtQuiet(QtMsgType type, const QMessageLogContext &, const QString &message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "quiz-file: " << message.toStdString() << '\n';
}

// check and export (which checks the file as check does) measure texts in the
// quiz window's font, which needs Qt's window system; the other commands start
// without it, about 10 MB lighter.
bool measuresWindowFonts(const std::vector<std::string> &arguments) {
    return !arguments.empty() && (arguments[0] == "check" || arguments[0] == "export");
}

} // namespace

int main(int argc, char **argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Qt is given the program's name alone, so that it takes no argument for its own.
    qInstallMessageHandler(keepQtQuiet);
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (measuresWindowFonts(arguments)) {
        // The fonts are measured, never shown: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(qtArgc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
    }
    installUserLanguage(*app);
    // Out of memory, the files being written are removed as the stack unwinds,
    // and the program ends as for a file it cannot read or write.
    try {
        return runQuizFile(arguments, std::cout, std::cerr);
    } catch (const std::bad_alloc &) {
        std::cerr << "quiz-file: " << Messages::tr("out of memory").toStdString() << '\n';
        return 2;
    }
}
