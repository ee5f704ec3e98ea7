/*
 * Gives the exports a question's name, its picture and a verdict on its texts, which come in
 * Windows-1251. The verdict is the first reason found: control characters are looked for in the
 * raw bytes, for XML alone, then the text is judged with its outer blanks trimmed, and the tests
 * for a weight or a format come last, for GIFT options alone.
 */
#include "convert/BankWriting.h"

#include "Messages.h"
#include "convert/MoodleText.h"
#include "convert/Question.h"
#include "core/QuizFlow.h"
#include "platform/core/CodePage.h"
#include "text/Cp1251Conversion.h"
#include "text/LineRules.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace {

constexpr qsizetype kNameCharacters = 40;

} // namespace

std::string utf8Of(const std::string &cp1251) { return decodeCp1251(cp1251).toStdString(); }

std::string bankQuestionName(const Question &question, std::size_t number) {
    // Windows-1251 has a byte a character; blanks made one may take more.
    QString text =
        decodeCp1251(std::string_view(question.text).substr(0, 8 * kNameCharacters)).simplified();
    // Length is counted in UTF-16 units, and a cut between the halves of a surrogate pair moves
    // back by one. A blank left at the cut goes before the dots: with a blank as the 40th of 45
    // characters, 39 and "..." remain.
    if (text.size() > kNameCharacters) {
        qsizetype cut = kNameCharacters;
        if (text[cut - 1].isHighSurrogate())
            --cut;
        text = text.left(cut).trimmed() + QStringLiteral("...");
    }
    return QString::number(number).toStdString() + ". " + text.toStdString();
}

bool questionPicture(const std::string &questionFile, std::size_t number, QByteArray &bytes,
                     std::string &name) {
    const QFileInfo question(QString::fromStdString(questionFile));
    // Only the last suffix is taken off: question 3 of "1.a.dat" has the stem "1.a-3".
    const QString stem = question.completeBaseName() + u'-' + QString::number(number);
    for (const char *suffix : {".jpg", ".png"}) {
        QFile file(question.path() + u'/' + stem + QLatin1String(suffix));
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
            name = (stem + QLatin1String(suffix)).toStdString();
            return !bytes.isEmpty();
        }
    }
    return false;
}

std::optional<BankRefusal> bankRefusal(BankFormat format, std::string_view cp1251, bool isOption) {
    if (format == BankFormat::MoodleXml)
        for (std::size_t at = 0; at < cp1251.size(); ++at) {
            const auto byte = static_cast<unsigned char>(cp1251[at]);
            // A line break is refused here as well. A character is one byte, so the index plus 1
            // is its column.
            if (byte < 0x20 && byte != '\t')
                return BankRefusal{
                    at + 1, Messages::tr("a control character %1, which XML cannot hold: "
                                         "Moodle's own export writes it and then cannot read "
                                         "its file")
                                .arg(QString::fromStdString(Cp1251Conversion::named(byte)))
                                .toStdString()};
        }
    const std::string_view text = trimAikenBlanks(cp1251);
    if (!isOption)
        // The quiz's own rule names a text of blanks and tabs alone.
        return text.empty() && !isBlank(cp1251)
                   ? std::optional<BankRefusal>(BankRefusal{
                         0, Messages::tr("the question's text holds only blanks, which Moodle "
                                         "drops, and then the question")
                                .toStdString()})
                   : std::nullopt;
    // The sizes differ only where blanks were trimmed, so " otvet " is refused here while "otvet"
    // without blanks is not.
    if (text.size() != cp1251.size() && QuizFlow::isEndLine(text))
        return BankRefusal{0, Messages::tr("Moodle trims the blanks around this option, and "
                                           "\"otvet\" would end the options of a question file")
                                  .toStdString()};
    // An option with no bytes at all passes. Past this point the text is not empty, which the
    // reads of text[0] below need.
    if (text.empty())
        return cp1251.empty() ? std::nullopt
                              : std::optional<BankRefusal>(BankRefusal{
                                    0, Messages::tr("this option holds only blanks, which "
                                                    "Moodle drops")
                                           .toStdString()});
    if (format != BankFormat::Gift)
        return std::nullopt;
    const std::size_t close = text.find(text[0] == '%' ? '%' : ']', 1);
    MoodleTextFormat named;
    // For "%50%" close is 3 and "50" holds only number characters; "%%" fails on close > 1, and
    // "%5a%" on its letter.
    const bool weight =
        text[0] == '%' && close != std::string_view::npos && close > 1 &&
        text.substr(1, close - 1).find_first_not_of("-.0123456789") == std::string_view::npos;
    const bool formatName = text[0] == '[' && close != std::string_view::npos &&
                            giftTextFormat(text.substr(1, close - 1), named);
    if (weight || formatName)
        return BankRefusal{
            // The trimmed text is a view into cp1251, so the pointer difference is the count of
            // leading blanks: two of them before "%50%" give column 3.
            static_cast<std::size_t>(text.data() - cp1251.data()) + 1,
            Messages::tr("GIFT reads %1 at the start of an option as its %2, and its export "
                         "cannot escape it")
                .arg(QString::fromStdString(quotedText(text.substr(0, close + 1))),
                     weight ? Messages::tr("weight") : Messages::tr("text format"))
                .toStdString()};
    return std::nullopt;
}
