/*
 * Turns a font design into a QFont sized in pixels, so the screen's resolution does not change it.
 */
#include "FormDesign.h"

#include <QFont>
#include <QStringList>

QFont toQFont(const FontDesign &font) {
    QFont result;
    result.setFamilies(QStringList{QStringLiteral("MS Sans Serif")});
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(font.height);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}
