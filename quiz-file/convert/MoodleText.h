#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Cp1251Conversion;

// The texts of Moodle's question banks, in UTF-8, as the quiz can show them:
// one line of plain text in Windows-1251.

// Moodle's text formats. "moodle" is HTML whose line ends are shown as breaks.
enum class MoodleTextFormat { Moodle, Html, Plain, Markdown };

// What a text lost on its way to plain text: pictures, tables and the like,
// each counted once.
struct LostMarkup {
    bool picture = false;
    bool table = false;
    bool media = false; // a video, a sound, a frame or a plug-in
    bool any() const { return picture || table || media; }
};

// HTML as a browser shows its words: tags dropped, entities decoded, line
// breaks, paragraphs and cells made blanks, runs of blanks made one, the ends
// trimmed. Only the HTML of question texts is met here, so a small reader
// does: a "<" that starts no tag is text, an unknown entity is kept as written.
//   htmlText("<p>2 &lt; 3</p><p>x&nbsp;y</p>", lost) -> "2 < 3 x\u00A0y"
//   htmlText("a<br>b <img src=x>", lost) -> "a b", lost.picture
std::string htmlText(std::string_view html, LostMarkup &lost);

// Markdown's text without its marks: emphasis, code, headings, quotes, and a
// link's words without its address.
//   markdownText("**bold** and `x` [site](http://a)") -> "bold and x site"
std::string markdownText(std::string_view markdown, LostMarkup &lost);

// The alt text of the <img> whose src is source, as plain text; empty where
// there is none.
//   imageDescription("<img src=\"a.png\" alt=\"A &amp; B\">", "a.png") -> "A & B"
std::string imageDescription(std::string_view html, std::string_view source);

// A text of the format as one line of plain text, its line ends made blanks.
// Plain text is made so in place.
std::string plainText(std::string text, MoodleTextFormat format, LostMarkup &lost);

// The format that GIFT's "[name]" gives ("moodle", "html", "plain",
// "markdown"), and Moodle XML's format="name" ("moodle_auto_format", "html",
// "plain_text", "markdown"); false for a name Moodle does not know there.
bool giftTextFormat(std::string_view name, MoodleTextFormat &format);
bool xmlTextFormat(std::string_view name, MoodleTextFormat &format);

// The UTF-8 text in Windows-1251 through conversion, each problem at the line;
// false where a character has no form.
bool encodeBankText(std::string_view utf8, Cp1251Conversion &conversion, std::uint64_t line,
                    std::string &out);
