#include "UserLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

void installUserLanguage(QCoreApplication &app) {
    auto *translator = new QTranslator(&app);
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" QUIZ_FILE_TRANSLATIONS);
    if (translator->load(QLocale::system(), QStringLiteral("quiz-file"), QStringLiteral("_"),
                         folder))
        QCoreApplication::installTranslator(translator);
}
