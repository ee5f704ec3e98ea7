/*
 * Turns a finding into one sentence for the user. Each case marks an English template for
 * translation, has inLanguage look it up, and only then fills in the key, value or limit.
 * Translating first keeps the lookup on the fixed template and lets a translation put the
 * placeholders in another order.
 */
#include "core/QuizIniMessages.h"

#include "core/QuizIni.h"

#include <QtGlobal>

QString QuizIniMessages::findingText(const QuizIniFinding &finding, Translate inLanguage) {
    using Kind = QuizIniFinding::Kind;
    const QString key = QString::fromStdString(finding.key);
    const QString value = QString::fromStdString(finding.detail);
    // There is no default label, so a compiler can warn when a new Kind has no text here.
    switch (finding.kind) {
    case Kind::CannotRead:
        // The system's reason, as strerror() words it in the user's locale.
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile", "the file cannot be read: %1"))
            .arg(QString::fromLocal8Bit(finding.detail));
    case Kind::TooLarge:
        // Comes out as 64, the limit of 64 * 1024 bytes in KB.
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile", "the file is larger than %1 KB"))
            .arg(QuizIni::kMaxBytes / 1024);
    case Kind::NotUtf8:
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile", "the line is not UTF-8 text"));
    case Kind::NotKeyValue:
        return inLanguage(QT_TRANSLATE_NOOP(
            "QuizFile", "the line is neither a [section], a comment nor key = value"));
    case Kind::OutsideSection:
        // The section kept in finding.detail is not shown; the key alone fills the text.
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile",
                                            "the key \"%1\" stands outside the section [test]"))
            .arg(key);
    case Kind::UnknownKey:
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile", "unknown key \"%1\"")).arg(key);
    case Kind::RepeatedKey:
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile", "the key \"%1\" is given a second time"))
            .arg(key);
    case Kind::EmptyValue:
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile", "the key \"%1\" has no value")).arg(key);
    case Kind::CommaInValue:
        // Passing both texts to one arg() call replaces the placeholders in a single pass. With
        // chained calls, a value that itself holds "%2" would have the key put into it.
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile",
                                            "the value \"%1\" of \"%2\" holds a comma: put a text "
                                            "with a comma in quotes, and write a decimal point as "
                                            "\".\""))
            .arg(value, key);
    case Kind::NotBoolean:
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile",
                                            "the value \"%1\" of \"%2\" must be true or false"))
            .arg(value, key);
    case Kind::NotReview:
        return inLanguage(
                   QT_TRANSLATE_NOOP("QuizFile",
                                     "the value \"%1\" of \"%2\" must be true, false or after_all"))
            .arg(value, key);
    case Kind::ReviewNeedsAttempts:
        // The order is key, then value here, unlike the neighbouring cases, so that the text
        // begins as the line in the file does: "review" = after_all.
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile",
                                            "\"%1\" = %2 needs the key \"attempts\": the review "
                                            "comes after the last attempt, and without a number of "
                                            "attempts there is none"))
            .arg(key, value);
    case Kind::NotWholeNumber:
        // The first arg() call fills %1 and %2, the second the remaining %3. The limit comes from
        // the same function that readValue() checks against: 100 for attempts, 1000000 for draw.
        return inLanguage(QT_TRANSLATE_NOOP(
                              "QuizFile",
                              "the value \"%1\" of \"%2\" must be a whole number from 1 to %3"))
            .arg(value, key)
            .arg(QuizIni::maxWholeNumber(finding.key));
    case Kind::NotMinutes:
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile",
                                            "the value \"%1\" of \"%2\" must be minutes above 0 "
                                            "and at most %3, with a decimal point"))
            .arg(value, key)
            .arg(QuizIni::kMaxMinutes);
    case Kind::NotServerAddress:
        return inLanguage(QT_TRANSLATE_NOOP("QuizFile",
                                            "the value \"%1\" of \"%2\" must be a server's "
                                            "address as quiz-server prints it: "
                                            "HOST:PORT#FINGERPRINT"))
            .arg(value, key);
    case Kind::UnreadableValue:
        return inLanguage(
                   QT_TRANSLATE_NOOP("QuizFile", "the value \"%1\" of \"%2\" cannot be read"))
            .arg(value, key);
    }
    // Reached only if kind holds none of the listed values; the result is then an empty text.
    return {};
}
