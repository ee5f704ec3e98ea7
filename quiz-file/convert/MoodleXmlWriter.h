#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QXmlStreamWriter>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct Question;

// A Moodle XML question bank written a question at a time, as Moodle's XML
// exporter writes a multiple-choice question with one right answer: UTF-8,
// every text in CDATA (a "]]>" inside split across two), <single>true</single>,
// fractions 100 and 0, the options in the file's order. A question's text is
// plain text, or HTML where it has a picture, which is embedded as
// <file encoding="base64"> and shown by an <img> with @@PLUGINFILE@@.
class MoodleXmlWriter {
  public:
    using Write = std::function<void(std::string_view)>;

    // The bytes of a Windows-1251 text converted and written at a time.
    static constexpr std::size_t kPiece = 64 * 1024;

    // shuffleAnswers: whether Moodle shuffles the options, as quiz.ini's
    // shuffle_options has the quiz do.
    MoodleXmlWriter(Write write, bool shuffleAnswers);
    MoodleXmlWriter(const MoodleXmlWriter &) = delete;
    MoodleXmlWriter &operator=(const MoodleXmlWriter &) = delete;

    // The picture, when given, is a PNG or JPEG file's bytes, named pictureName;
    // its description (UTF-8), when given, is the <img>'s alt text.
    void add(const Question &question, std::size_t number, const QByteArray &picture = {},
             const std::string &pictureName = {}, const std::string &description = {});
    // After the last question.
    void finish();

  private:
    // Gives what the XML writer writes to write.
    class Device : public QIODevice {
      public:
        explicit Device(Write write) : write_(std::move(write)) { open(QIODevice::WriteOnly); }

      protected:
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *data, qint64 size) override {
            write_(std::string_view(data, static_cast<std::size_t>(size)));
            return size;
        }

      private:
        Write write_;
    };

    void text(const QString &element, const QString &format, const QString &text);
    // A long text, in Windows-1251, written as writeCDATA writes it whole, but
    // a piece at a time straight to the output: the XML writer would hold it
    // several times over, in UTF-16 too. htmlEscaped: escaped as HTML, then
    // followed by after.
    void cdata(std::string_view cp1251, bool htmlEscaped = false, const QString &after = {});

    Device device_;
    QXmlStreamWriter xml_;
    bool shuffleAnswers_;
};
