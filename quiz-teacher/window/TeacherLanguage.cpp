/*
 * Makes Russian the default locale and loads three translators, each put to use if its file loads.
 */
#include "teacher/window/TeacherLanguage.h"

#include "Messages.h"
#include "UserLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Call it once the application object exists and before windows are built, as their texts are
// translated then.
void installTeacherLanguage() {
    if (isPlainCLocale())
        return;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    // Static, as installing a translator does not pass on its ownership: it must outlive this
    // call.
    static QTranslator window;
    if (window.load(russian, QStringLiteral("quiz-teacher"), QStringLiteral("_"),
                    translationsFolder()))
        QCoreApplication::installTranslator(&window);
    static QTranslator checker;
    if (checker.load(russian, QStringLiteral("quiz-file"), QStringLiteral("_"),
                     translationsFolder()))
        Messages::setTranslator(&checker);
    // Qt's own dialogs and buttons, where the system has their translation.
    static QTranslator qt;
    if (qt.load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
}
