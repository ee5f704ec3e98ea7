#include "platform/widgets/FormDesign.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace {

QFont withFamily(const FontDesign &font, const QString &family) {
    QFont result;
    result.setFamilies(QStringList{family});
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(font.height);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

} // namespace

// Where "MS Sans Serif" is missing, Qt asks the system's font matcher for a
// substitute once for every style and script it draws in, at a cost each time. The
// first font asked for finds the substitute once; the others name it directly.
QFont toQFont(const FontDesign &font) {
    const QString designed = QStringLiteral("MS Sans Serif");
    if (!qGuiApp)
        return withFamily(font, designed);
    static const QString family = QFontDatabase::hasFamily(designed)
                                      ? designed
                                      : QFontInfo(withFamily(font, designed)).family();
    return withFamily(font, family);
}
