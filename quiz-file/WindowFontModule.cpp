// The module that measures texts in the quiz window's font: see WindowFont.h.
#include "WindowFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

#include <memory>

namespace {

constexpr int kDrawFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

QFont designFont() {
    const QString designed = QStringLiteral("MS Sans Serif");
    QFont font;
    font.setFamilies(QStringList{designed});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(WindowFont::kPixels);
    if (!QFontDatabase::hasFamily(designed))
        font.setFamilies(QStringList{QFontInfo(font).family()});
    return font;
}

class MeasuredFont : public WindowFont {
  public:
    MeasuredFont() : font_(designFont()), metrics_(font_) {}

    QString family() const override { return QFontInfo(font_).family(); }
    double drawnWidth(const QString &text) const override {
        return metrics_.size(kDrawFlags, text).width();
    }
    double advance(const QString &text) const override { return metrics_.horizontalAdvance(text); }

  private:
    QFont font_;
    QFontMetricsF metrics_;
};

// Qt's window system for a program that has not started it: on the
// offscreen platform, since the fonts are measured, never shown. Null when
// the program has an application object of its own.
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
// application, which takes the font database with it.
extern "C" Q_DECL_EXPORT const WindowFont *quizFileWindowFont() {
    static const std::unique_ptr<QGuiApplication> application = startWindowSystem();
    static const MeasuredFont font;
    return &font;
}
