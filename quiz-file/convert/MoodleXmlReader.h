#pragma once

#include "convert/EntityBlanks.h"
#include "convert/Question.h"
#include "text/Cp1251Conversion.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Report;
struct XML_ParserStruct;

// A Moodle XML question bank read as Moodle's XML importer reads it, given in
// pieces to expat's XML parser, which gives a long text in pieces too, so that
// a text is held whole once, in UTF-8, until its question ends: each
// <question type="multichoice"> with <single>true</single> and answers of
// fraction 100 or 0 goes to take, its texts made one line of plain
// Windows-1251; every other question is named at its line and column and left
// out. Malformed XML is an error at the parser's line and column, and reading
// stops there. An external entity or DTD is never read; internal entities are
// replaced, up to a bound on the text they make; a file past 64 MiB is
// refused. A bank in another encoding that its XML declaration names
// (windows-1251) is read, with a warning: Moodle refuses it.
class MoodleXmlReader {
  public:
    using Take = std::function<void(const Question &)>;
    // The picture of the question taken as number number (from 1): its bytes,
    // ".png" or ".jpg", and its description, the alt text of the text's
    // <img> that shows it, in plain UTF-8 (empty for none).
    using Picture = std::function<void(std::size_t number, const QByteArray &bytes,
                                       const char *suffix, const std::string &description)>;

    static constexpr std::uint64_t kMaximumSize = std::uint64_t{64} * 1024 * 1024;
    // A text being read is kept in pieces of this size, joined once it ends.
    static constexpr std::size_t kTextPiece = std::size_t{1} << 20;

    MoodleXmlReader(Report &report, bool replacing, Take take, Picture picture = {});
    ~MoodleXmlReader();
    MoodleXmlReader(const MoodleXmlReader &) = delete;
    MoodleXmlReader &operator=(const MoodleXmlReader &) = delete;

    void feed(std::string_view bytes);
    // After the last piece.
    void finish();

  private:
    // Where an element starts.
    struct Place {
        std::uint64_t line = 0;
        std::uint64_t column = 0;
    };
    struct Text {
        Place place;
        std::string format;
        std::string text; // UTF-8
    };
    struct Answer {
        Place place;
        bool hasFraction = false;
        QString fraction;
        Text text;
    };
    struct File {
        Place place;
        QString name;
        QString encoding;
        std::string data;
        std::string description;
    };
    // The question being read.
    struct Pending {
        Place place;
        QString type;
        Text text;
        bool hasSingle = false;
        std::string single;
        Place singlePlace;
        std::vector<Answer> answers;
        std::vector<File> files;
    };

    // The parser's handlers, which reach the reader through its user data.
    struct Handlers;
    struct FreeParser {
        void operator()(XML_ParserStruct *parser) const;
    };

    // The parser's error, at its line and column; reading stops.
    void parseError();
    void tellEntityBlanks(std::uint64_t before);
    void startElement(std::string_view name, const char **attributes);
    void endElement();
    void endQuestion();
    void warn(const Place &place, const std::string &text);
    void error(const Place &place, const std::string &text);
    // Where the parser's event starts: an element's "<"; its byte in the file.
    Place here() const;
    std::uint64_t eventByte() const;
    void takePicture(const Pending &question, std::size_t number);
    // The characters up to the end of the element just started go to text.
    void collect(std::string *text);
    void appendCollected(const char *text, std::size_t length);
    // The text collected, whole, the pieces let go as they are copied.
    std::string joinedCollected();

    Report &report_;
    Take take_;
    Picture picture_;
    Cp1251Conversion conversion_;
    std::unique_ptr<XML_ParserStruct, FreeParser> parser_;
    QString encoding_; // as the XML declaration names it
    std::uint64_t size_ = 0;
    bool stopped_ = false; // by an error
    bool started_ = false; // the first piece has been looked at
    bool sawLf_ = false;
    bool sawCr_ = false;
    bool notUtf8_ = false;  // a byte that is no UTF-8 has come
    std::string utf8Tail_;  // the start of a character cut at a piece's end
    Place utf8Place_{1, 1}; // where the UTF-8 read so far ends
    EntityBlanks entityBlanks_;
    std::vector<EntityBlanks::Place> blanks_; // found, not yet told
    bool inQuiz_ = false;
    bool inQuestion_ = false;
    bool inAnswer_ = false;
    int depth_ = 0;
    Pending question_;
    std::string *collect_ = nullptr; // in UTF-8, as a long text takes half the room
    int collectDepth_ = 0;
    // What goes to collect_, in pieces: one string grown as a long text comes
    // would leave the heap holding each smaller copy it outgrew.
    std::vector<std::string> collected_;
    std::uint64_t taken_ = 0;
    bool failed_ = false; // the question being read has an error
};
