#pragma once

#include <QString>

// The quiz window's font as it measures texts: "MS Sans Serif" at 11 pixels,
// or the system's substitute for it at that size, measured by Qt as the
// window's components draw it. It lives in a module of its own, loaded at the
// first text long enough to be cut, since measuring needs Qt's window system
// (started on the offscreen platform when the program has none) and
// quiz-file's other work needs none of it.
class WindowFont {
  public:
    static constexpr int kPixels = 11;

    // The font, loaded once in a process; null with the reason when the
    // module cannot be loaded.
    static const WindowFont *load(QString &reason);

    virtual ~WindowFont() = default;
    // The family the font is drawn in.
    virtual QString family() const = 0;
    // The width of a text drawn on one line as the window draws it ("&"
    // marking an access key); a control character as wide as it is drawn.
    virtual double drawnWidth(const QString &text) const = 0;
    // How far a text moves the pen.
    virtual double advance(const QString &text) const = 0;
};

// The module's one entry point: the font, opened at the first call; null with
// the reason when it cannot be.
extern "C" const WindowFont *quizFileWindowFont(QString *reason);
