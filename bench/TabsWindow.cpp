// The teacher window's start-up reference: a plain QMainWindow of the same size
// (tabs_window WIDTH HEIGHT TITLE) holding a QTabWidget with four empty tabs
// named as the window's are, so that both draw the same tab texts (their
// Cyrillic glyphs included) under the same title. Like
// our programs, when PLATFORM_QUIT_AFTER_FIRST_PAINT is set it writes "first
// paint" and its peak resident memory in kilobytes on standard output once the
// window has painted, and quits.
#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

class Window : public QMainWindow {
  protected:
    void paintEvent(QPaintEvent *event) override {
        QMainWindow::paintEvent(event);
        if (!painted_ && qEnvironmentVariableIsSet("PLATFORM_QUIT_AFTER_FIRST_PAINT"))
            QTimer::singleShot(0, qApp, [] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("first paint %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        painted_ = true;
    }

  private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Window window;
    auto *tabs = new QTabWidget(&window);
    for (const char *name : {"&Вопросы", "&Настройки", "&Урок", "&Результаты"})
        tabs->addTab(new QWidget(tabs), QString::fromUtf8(name));
    window.setCentralWidget(tabs);
    window.resize(argc > 2 ? std::atoi(argv[1]) : 1000, argc > 2 ? std::atoi(argv[2]) : 680);
    if (argc > 3)
        window.setWindowTitle(QString::fromLocal8Bit(argv[3]));
    window.show();
    return app.exec();
}
