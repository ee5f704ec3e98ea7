#include "UserLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// The locale that the messages follow, as the C library reads it.
QString messagesLocale() {
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool isPlainC(const QString &locale) {
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           locale.startsWith(QLatin1String("C."));
}

} // namespace

void installUserLanguage(QCoreApplication &app) {
    if (isPlainC(messagesLocale()))
        return;
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" QUIZ_FILE_TRANSLATIONS);
    auto *translator = new QTranslator(&app);
    // QLocale::system() lists LANGUAGE's languages, or else the locale's own.
    for (const QString &language : QLocale::system().uiLanguages()) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English)
            return;
        if (translator->load(locale, QStringLiteral("quiz-file"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
}
