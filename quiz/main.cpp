#include "Application.h"
#include "StartFolder.h"
#include "Unit1.h"

#include <cstdio>

// quiz [FOLDER | FILE]: the quiz in that folder, or in the file's folder; with
// no argument, in the current folder.
int main(int argc, char **argv) {
    TApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quizandadder.Quiz"));
    if (argc > 2) {
        std::fputs("usage: quiz [FOLDER | FILE]\n", stderr);
        return 2;
    }
    if (argc == 2) {
        const std::string error = enterStartFolder(argv[1]);
        if (!error.empty()) {
            std::fprintf(stderr, "quiz: %s\n", error.c_str());
            TApplication::showError(QString::fromLocal8Bit(error));
            return 2;
        }
    }
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
