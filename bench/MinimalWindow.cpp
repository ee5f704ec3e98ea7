// The start-up reference: a minimal Qt Widgets program showing one empty window
// of the given size (minimal_window WIDTH HEIGHT), or with "text" after the size
// the same window drawing one line of text. Like our programs, when PLATFORM_QUIT_AFTER_FIRST_PAINT
// is set it writes "first paint" and its peak resident memory in kilobytes on standard output once
// the window has painted, and quits.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class Window : public QWidget {
  public:
    explicit Window(bool drawsText) : drawsText_(drawsText) {}

  protected:
    void paintEvent(QPaintEvent *) override {
        if (drawsText_)
            QPainter(this).drawText(8, 20, QStringLiteral("One line of text"));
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
    const bool drawsText_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Window window(argc > 3 && std::strcmp(argv[3], "text") == 0);
    window.resize(argc > 2 ? std::atoi(argv[1]) : 758, argc > 2 ? std::atoi(argv[2]) : 529);
    window.show();
    return app.exec();
}
