#include "platform/widgets/TColor.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

QColor toQColor(TColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case TColor::Default:
    case TColor::BtnFace:
        return palette.color(QPalette::Button);
    case TColor::BtnHighlight:
        return palette.color(QPalette::Light);
    case TColor::BtnShadow:
        return palette.color(QPalette::Dark);
    case TColor::ActiveCaption:
        return QColor(10, 36, 106);
    case TColor::GradientInactiveCaption:
    case TColor::Silver:
        return QColor(192, 192, 192);
    }
    return palette.color(QPalette::Button);
}
