// The start-up reference: a minimal Qt Widgets program showing one empty window
// of the given size. Like our programs, it quits after its first paint when
// PLATFORM_QUIT_AFTER_FIRST_PAINT is set.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent *) override {
        if (!painted_ && qEnvironmentVariableIsSet("PLATFORM_QUIT_AFTER_FIRST_PAINT"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        painted_ = true;
    }

  private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    Window window;
    window.resize(argc > 2 ? std::atoi(argv[1]) : 758, argc > 2 ? std::atoi(argv[2]) : 529);
    window.show();
    return app.exec();
}
