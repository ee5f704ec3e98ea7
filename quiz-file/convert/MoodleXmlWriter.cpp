#include "convert/MoodleXmlWriter.h"

#include "convert/BankWriting.h"
#include "convert/Question.h"
#include "platform/core/CodePage.h"

namespace {

QString qs(const std::string &utf8) { return QString::fromStdString(utf8); }

} // namespace

MoodleXmlWriter::MoodleXmlWriter(Write write, bool shuffleAnswers)
    : device_(std::move(write)), xml_(&device_), shuffleAnswers_(shuffleAnswers) {
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(2);
    xml_.writeStartDocument();
    xml_.writeStartElement(QStringLiteral("quiz"));
}

void MoodleXmlWriter::text(const QString &element, const QString &format, const QString &text) {
    xml_.writeStartElement(element);
    if (!format.isEmpty())
        xml_.writeAttribute(QStringLiteral("format"), format);
    xml_.writeStartElement(QStringLiteral("text"));
    // An empty text as <text></text>, as Moodle writes it.
    if (text.isEmpty())
        xml_.writeCharacters(QString());
    else
        xml_.writeCDATA(text);
    xml_.writeEndElement();
}

void MoodleXmlWriter::add(const Question &question, std::size_t number, const QByteArray &picture,
                          const std::string &pictureName, const std::string &description) {
    xml_.writeComment(QStringLiteral(" question: %1  ").arg(number));
    xml_.writeStartElement(QStringLiteral("question"));
    xml_.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
    text(QStringLiteral("name"), {}, qs(bankQuestionName(question, number)));
    xml_.writeEndElement();

    const QString questionText = decodeCp1251(question.text);
    if (picture.isEmpty()) {
        text(QStringLiteral("questiontext"), QStringLiteral("plain_text"), questionText);
    } else {
        const QString name = qs(pictureName);
        text(QStringLiteral("questiontext"), QStringLiteral("html"),
             questionText.toHtmlEscaped() +
                 QStringLiteral("<br><img src=\"@@PLUGINFILE@@/%1\" alt=\"%2\">")
                     .arg(name.toHtmlEscaped(), qs(description).toHtmlEscaped()));
        xml_.writeStartElement(QStringLiteral("file"));
        xml_.writeAttribute(QStringLiteral("name"), name);
        xml_.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
        xml_.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
        xml_.writeCharacters(QString::fromLatin1(picture.toBase64()));
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
    text(QStringLiteral("generalfeedback"), QStringLiteral("html"), {});
    xml_.writeEndElement();
    xml_.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1.0000000"));
    xml_.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
    xml_.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
    xml_.writeTextElement(QStringLiteral("single"), QStringLiteral("true"));
    xml_.writeTextElement(QStringLiteral("shuffleanswers"),
                          shuffleAnswers_ ? QStringLiteral("true") : QStringLiteral("false"));
    xml_.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("abc"));
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        xml_.writeStartElement(QStringLiteral("answer"));
        xml_.writeAttribute(QStringLiteral("fraction"), static_cast<int>(i) + 1 == question.right
                                                            ? QStringLiteral("100")
                                                            : QStringLiteral("0"));
        xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
        xml_.writeStartElement(QStringLiteral("text"));
        xml_.writeCDATA(decodeCp1251(question.options[i]));
        xml_.writeEndElement();
        text(QStringLiteral("feedback"), QStringLiteral("html"), {});
        xml_.writeEndElement();
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

void MoodleXmlWriter::finish() {
    xml_.writeEndElement();
    xml_.writeEndDocument();
}
