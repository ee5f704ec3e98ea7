#pragma once

#include <QProxyStyle>

// The classic unthemed look: the "Windows" style, except that the menu bar's
// overflow arrow, an icon read from an image file, is read only when drawn. Every
// menu bar asks for that icon when it is made, and reading any image file loads
// Qt's image format plugins; a menu bar that never overflows never draws it.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT

  public:
    ClassicStyle();

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
