/*
 * Maps a string to a bank format in two ways: by an exact, case-sensitive name, which can fail,
 * and by a file name's ending, which gives a format for any name.
 */
#include "convert/BankFormat.h"

#include <QString>

std::optional<BankFormat> bankFormatNamed(const std::string &name) {
    if (name == "aiken")
        return BankFormat::Aiken;
    if (name == "gift")
        return BankFormat::Gift;
    if (name == "xml")
        return BankFormat::MoodleXml;
    return std::nullopt;
}

BankFormat bankFormatOf(const std::string &fileName) {
    const QString name = QString::fromStdString(fileName);
    if (name.endsWith(QLatin1String(".gift"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".gift.txt"), Qt::CaseInsensitive))
        return BankFormat::Gift;
    if (name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return BankFormat::MoodleXml;
    // A name that ends in plain .txt comes here too.
    return BankFormat::Aiken;
}
