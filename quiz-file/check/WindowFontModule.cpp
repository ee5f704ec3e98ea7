// The module that measures texts in the quiz window's font (see WindowFont.h):
// Qt's own font and text layout, as the window's components draw, on Qt's
// offscreen platform when the program has no window system of its own.
#include "check/WindowFont.h"

#include "platform/widgets/FormDesign.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <memory>

namespace {

// As the window draws a caption or an option's text: on one line, "&" marking an access key.
constexpr int kDrawFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

class MeasuredFont : public WindowFont {
  public:
    MeasuredFont() : font_(toQFont(FontDesign{WindowFont::kPixels})), metrics_(font_) {}

    QString family() const override { return QFontInfo(font_).family(); }
    double drawnWidth(const QString &text) const override {
        return metrics_.size(kDrawFlags, text).width();
    }
    double advance(const QString &text) const override { return metrics_.horizontalAdvance(text); }

  private:
    QFont font_;
    QFontMetricsF metrics_;
};

// Qt's window system for a program that has not started it: on the offscreen
// platform, since the fonts are measured, never shown. Null when the program
// has an application object of its own.
std::unique_ptr<QGuiApplication> startWindowSystem() {
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quiz-file";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

// Both made at the first call; at the program's end the font goes before the
// application, which takes the font database with it. A program whose
// application object is not a window system's cannot measure.
extern "C" Q_DECL_EXPORT const WindowFont *quizFileWindowFont(QString *reason) {
    static const std::unique_ptr<QGuiApplication> application = startWindowSystem();
    if (qGuiApp == nullptr) {
        *reason = QStringLiteral("the program runs without Qt's window system");
        return nullptr;
    }
    static const MeasuredFont font;
    return &font;
}
