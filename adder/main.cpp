#include "Application.h"
#include "Unit1.h"

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quizandadder.Adder"));
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
