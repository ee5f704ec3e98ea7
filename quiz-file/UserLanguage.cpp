/*
 * Chooses the language of the messages from the environment and installs its translation.
 * installUserLanguage() leaves the English texts in place for a plain C locale, and otherwise
 * tries the user's languages in order until one is English or loads.
 */
#include "UserLanguage.h"

#include "Messages.h"
#include "platform/core/ProgramFolder.h"

#include <QLocale>
#include <QTranslator>

namespace {

// The locale that the messages follow, as the C library reads it.
QString messagesLocale() {
    // The first variable that is not empty decides; an empty LC_ALL is passed over like an unset
    // one.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        QString value = qEnvironmentVariable(variable);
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

bool isPlainCLocale() { return isPlainC(messagesLocale()); }

QString translationsFolder() {
    return programFolder() + QStringLiteral("/" QUIZ_FILE_TRANSLATIONS);
}

void installUserLanguage() {
    if (isPlainCLocale())
        return;
    const QString folder = translationsFolder();
    // Static because Messages is given its address and uses it after this function returns.
    static QTranslator translation;
    // QLocale::system() lists LANGUAGE's languages, or else the locale's own.
    for (const QString &language : QLocale::system().uiLanguages()) {
        const QLocale locale(language);
        // English needs no file and ends the search, so a language listed after it is not tried.
        if (locale.language() == QLocale::English)
            return;
        if (translation.load(locale, QStringLiteral("quiz-file"), QStringLiteral("_"), folder)) {
            Messages::setTranslator(&translation);
            return;
        }
    }
}
