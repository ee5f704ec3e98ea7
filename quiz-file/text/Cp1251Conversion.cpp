/*
 * Converts one character at a time to Windows-1251, appending to the caller's string. append()
 * tries the code page first, then the transliteration if replacing is on, and reports an error
 * only when both give nothing.
 */
#include "text/Cp1251Conversion.h"

#include "Messages.h"
#include "Report.h"
#include "platform/core/CodePage.h"
#include "text/LineRules.h"

#include <QString>

#include <cstdio>

Cp1251Conversion::Cp1251Conversion(Report &report, bool replacing)
    : report_(report), replacing_(replacing) {}

bool Cp1251Conversion::append(char32_t character, std::uint64_t line, std::uint64_t column,
                              std::string &out) {
    const int byte = cp1251Byte(character);
    // Zero is a valid byte, the NUL character; only a negative result means that the code page has
    // none.
    if (byte >= 0) {
        out += static_cast<char>(byte);
        return true;
    }
    if (replacing_ && replace(character, line, column, out))
        return true;
    // Nothing has been added to out at this point, so the caller can go on to the next character
    // and gather further errors.
    report_.add(Report::Severity::Error, line, column,
                Messages::tr("%1 has no Windows-1251 form")
                    .arg(QString::fromStdString(named(character)))
                    .toStdString());
    return false;
}

bool Cp1251Conversion::replace(char32_t character, std::uint64_t line, std::uint64_t column,
                               std::string &out) {
    // Without a form it returns silently and leaves the error to append(), so a character gets one
    // message, not two.
    const std::optional<std::string> form = transliteration_.of(character);
    if (!form)
        return false;
    out += *form;
    report_.add(Report::Severity::Warning, line, column,
                Messages::tr("%1 has no Windows-1251 form: written as %2")
                    .arg(QString::fromStdString(named(character)),
                         QString::fromStdString(quotedText(*form)))
                    .toStdString());
    return true;
}

std::string Cp1251Conversion::named(char32_t character) {
    // Room for "U+", the at most eight hex digits of a 32-bit value and the closing zero. %04X
    // pads to four digits, so 0xD7 gives U+00D7 and 0x1F600 gives U+1F600.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    // A control character, a space or an invisible one is named by its code alone.
    const QChar::Category category = QChar::category(static_cast<char32_t>(character));
    const bool shown = category != QChar::Other_Control && category != QChar::Other_Format &&
                       category != QChar::Separator_Space && category != QChar::Separator_Line &&
                       category != QChar::Separator_Paragraph &&
                       category != QChar::Other_NotAssigned && category != QChar::Other_Surrogate;
    if (!shown)
        return code;
    return std::string(code) + " " + QString::fromUcs4(&character, 1).toStdString();
}
