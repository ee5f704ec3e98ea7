/*
 * Writes a Moodle XML quiz of single-answer multichoice questions as a stream. The constructor
 * opens <quiz>, each add writes one whole question inside it, and finish closes it, so finish
 * comes once, after the last add. Markup goes through xml_, while question and option texts go
 * through cdata, which writes UTF-8 straight to device_, beneath xml_. The two share one output,
 * so a start tag must be complete before cdata writes.
 */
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

// Closes only the inner <text>: element itself stays open, and the caller must end it with its own
// writeEndElement.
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

// after goes in as it is, even when htmlEscaped is set, so the caller escapes whatever it puts
// there.
void MoodleXmlWriter::cdata(std::string_view cp1251, bool htmlEscaped, const QString &after) {
    // Closes the start tag, as writeCDATA would.
    xml_.writeCharacters(QString());
    device_.write("<![CDATA[");
    // As writeCDATA, each "]]>" becomes "]]]]><![CDATA[>". The "]" that end a
    // piece wait for the next, which may hold the rest of one.
    std::string held;
    const auto put = [this, &held](const QString &piece, bool last) {
        std::string utf8 = held + piece.toStdString();
        held.clear();
        std::string out;
        out.reserve(utf8.size());
        std::size_t from = 0;
        // The split leaves "]]" in one section and ">" in the next, so neither holds the full
        // terminator and a parser joins them back into "]]>".
        for (std::size_t at; (at = utf8.find("]]>", from)) != std::string::npos; from = at + 3)
            out.append(utf8, from, at - from).append("]]]]><![CDATA[>");
        std::size_t end = utf8.size();
        // Holds back at most two "]": of a piece "a]]" only "a" is written, and if the next piece
        // starts with ">", the search sees "]]>" whole. The last call holds nothing, or those
        // characters would be lost.
        while (!last && end > from && utf8.size() - end < 2 && utf8[end - 1] == ']')
            --end;
        out.append(utf8, from, end - from);
        held.assign(utf8, end, std::string::npos);
        device_.write(out.data(), static_cast<qint64>(out.size()));
    };
    // Windows-1251 has one byte to a character, so a cut at any byte splits none.
    for (std::size_t at = 0; at < cp1251.size(); at += kPiece) {
        const QString piece = decodeCp1251(cp1251.substr(at, kPiece));
        put(htmlEscaped ? piece.toHtmlEscaped() : piece, false);
    }
    put(after, true);
    device_.write("]]>");
}

void MoodleXmlWriter::add(const Question &question, std::size_t number, const QByteArray &picture,
                          const std::string &pictureName, const std::string &description) {
    xml_.writeComment(QStringLiteral(" question: %1  ").arg(number));
    xml_.writeStartElement(QStringLiteral("question"));
    xml_.writeAttribute(QStringLiteral("type"), QStringLiteral("multichoice"));
    text(QStringLiteral("name"), {}, qs(bankQuestionName(question, number)));
    xml_.writeEndElement();

    xml_.writeStartElement(QStringLiteral("questiontext"));
    xml_.writeAttribute(QStringLiteral("format"),
                        picture.isEmpty() ? QStringLiteral("plain_text") : QStringLiteral("html"));
    xml_.writeStartElement(QStringLiteral("text"));
    // Without the empty write the element would come out as <text/>.
    if (question.text.empty() && picture.isEmpty()) {
        xml_.writeCharacters(QString()); // <text></text>, as Moodle writes an empty text
    } else if (picture.isEmpty()) {
        cdata(question.text);
    } else {
        const QString name = qs(pictureName);
        // The <img> makes this text HTML, so the plain question text is escaped. Both values go to
        // one arg call, so a "%2" inside the name is not taken for a placeholder.
        cdata(question.text, true,
              QStringLiteral("<br><img src=\"@@PLUGINFILE@@/%1\" alt=\"%2\">")
                  .arg(name.toHtmlEscaped(), qs(description).toHtmlEscaped()));
    }
    xml_.writeEndElement();
    if (!picture.isEmpty()) {
        xml_.writeStartElement(QStringLiteral("file"));
        // The same name as in the <img> address, which is how the text finds its picture.
        xml_.writeAttribute(QStringLiteral("name"), qs(pictureName));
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
        // right counts from 1: with right 3, the option at i = 2 gets 100 and the others 0.
        xml_.writeAttribute(QStringLiteral("fraction"), static_cast<int>(i) + 1 == question.right
                                                            ? QStringLiteral("100")
                                                            : QStringLiteral("0"));
        xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
        xml_.writeStartElement(QStringLiteral("text"));
        cdata(question.options[i]);
        xml_.writeEndElement();
        text(QStringLiteral("feedback"), QStringLiteral("html"), {});
        // Ends <feedback>, left open by text; the next call ends <answer>.
        xml_.writeEndElement();
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

void MoodleXmlWriter::finish() {
    // Ends <quiz>, as add closes every element it starts.
    xml_.writeEndElement();
    xml_.writeEndDocument();
}
