/*
 * Looks a message up in the translation last set, and falls back to the English source, read as
 * UTF-8.
 */
#include "Messages.h"

#include <QTranslator>

namespace {

const QTranslator *translation = nullptr;

} // namespace

QString Messages::tr(const char *source, const char *disambiguation, int n) {
    QString text;
    if (translation != nullptr)
        text = translation->translate("QuizFile", source, disambiguation, n);
    if (text.isNull())
        text = QString::fromUtf8(source);
    // A negative n, the default, leaves "%n" in the text.
    if (n >= 0)
        text.replace(QLatin1String("%n"), QString::number(n));
    return text;
}

void Messages::setTranslator(const QTranslator *translator) { translation = translator; }
