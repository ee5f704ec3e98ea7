/*
 * Maps design colours to real ones and matches a widget's text colours to its background. Both
 * functions split the colours alike: those that follow the application's palette, and those with
 * fixed values, which need fixed text colours too.
 */
#include "platform/widgets/TColor.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

QColor toQColor(TColor color) {
    // Read anew on each call, so a changed application palette shows in the next lookup.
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
    // Reached only by a value outside the enumerators.
    return palette.color(QPalette::Button);
}

void setFixedColours(QPalette &palette, TColor background) {
    QColor text;
    switch (background) {
    case TColor::ActiveCaption:
        text = Qt::white;
        break;
    case TColor::GradientInactiveCaption:
    case TColor::Silver:
        text = Qt::black;
        break;
    // Backgrounds that follow the palette leave before anything is written.
    default:
        return;
    }
    // The face is the opposite of the text: ActiveCaption gives white text on a black face, Silver
    // black text on white.
    const QColor face = text == Qt::black ? QColor(Qt::white) : QColor(Qt::black);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Base, face);
    }
    // Disabled text in the classic grey, on either background.
    const QColor grey(128, 128, 128);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    palette.setColor(QPalette::Disabled, QPalette::Text, grey);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
}
