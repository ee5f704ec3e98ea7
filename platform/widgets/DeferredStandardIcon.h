#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

// The style's standard icon, asked of the style only when it is first drawn or
// measured. A style reads some of its icons from image files, and reading the
// first image file loads Qt's image format plugins: a menu bar asks for its
// overflow arrow when it is made and draws it only when its menus do not fit.
QIcon deferredStandardIcon(QStyle *style, QStyle::StandardPixmap pixmap, const QWidget *widget);
