/*
 * Reduces the rich texts of question banks to one line of plain text, and that line to
 * Windows-1251. plainText picks the reader for the format; htmlText and markdownText walk the
 * source once from left to right and hand characters and blanks to a Words, which alone decides
 * where a blank is written. Pictures, tables and media that are dropped set flags in the caller's
 * LostMarkup, which are not cleared here, so one object can gather over several texts.
 * encodeBankText is a separate step on finished UTF-8, and the two format lookups share one table.
 */
#include "convert/MoodleText.h"

#include "text/Cp1251Conversion.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstring>

namespace {

// A no-break space is not among these, so one written as &nbsp; is kept as a character and not
// merged with the blanks around it.
bool isHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Writes one character as one to four UTF-8 bytes, by its size: U+2014 goes out as E2 80 94.
// Surrogates and values past 0x10FFFF are not looked for here; entityAt has refused them before.
void appendUtf8(char32_t c, std::string &out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The named entities that question texts use: XML's own, and the typography
// that editors write as names.
struct Entity {
    const char *name;
    char32_t character;
};
constexpr Entity kEntities[] = {
    {"amp", '&'},       {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},     {"laquo", 0xAB},    {"raquo", 0xBB},   {"mdash", 0x2014}, {"ndash", 0x2013},
    {"hellip", 0x2026}, {"copy", 0xA9},     {"reg", 0xAE},     {"deg", 0xB0},     {"plusmn", 0xB1},
    {"times", 0xD7},    {"divide", 0xF7},   {"minus", 0x2212}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"middot", 0xB7},
    {"sect", 0xA7},     {"para", 0xB6},     {"shy", 0xAD},     {"euro", 0x20AC},  {"trade", 0x2122},
    {"bull", 0x2022},   {"numero", 0x2116}, {"le", 0x2264},    {"ge", 0x2265},    {"ne", 0x2260},
    {"larr", 0x2190},   {"rarr", 0x2192},   {"frac12", 0xBD},  {"sup2", 0xB2},    {"sup3", 0xB3},
};

// The entity at text[at], which is '&': its length with the ';', 0 where
// none is known there.
std::size_t entityAt(std::string_view text, std::size_t at, char32_t &out) {
    // The name may have at most 11 bytes. So a "&" that is plain text does not pair with a ";" far
    // behind it, and a longer name put into kEntities would not be found.
    const std::size_t end = text.find(';', at + 1);
    if (end == std::string_view::npos || end - at > 12 || end == at + 1)
        return 0;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        char32_t value = 0;
        for (const char c : digits) {
            const int digit = isDigit(c)                                  ? c - '0'
                              : hex && lower(c) >= 'a' && lower(c) <= 'f' ? lower(c) - 'a' + 10
                                                                          : -1;
            // The range is tested before each step, so value is at most 0x10FFFF when it is
            // multiplied, and 0x10FFFF * 16 + 15 still fits 32 bits. A number too large cannot
            // wrap round to a valid character.
            if (digit < 0 || value > 0x10FFFF)
                return 0;
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        // appendUtf8 would turn a surrogate into bytes that are not UTF-8. A refused reference
        // stays in the text as it was written.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        out = value;
        return end - at + 1;
    }
    for (const Entity &entity : kEntities)
        if (name == entity.name) {
            out = entity.character;
            return end - at + 1;
        }
    return 0;
}

// Tags that end a run of words as a line break does.
bool breaksWords(std::string_view tag) {
    // Compared as they stand, so the tag's name must come in lower case, as htmlText gives it.
    static const char *const names[] = {
        "br", "p",  "div", "li", "ul", "ol",    "tr",         "td",  "th", "h1", "h2",
        "h3", "h4", "h5",  "h6", "hr", "table", "blockquote", "pre", "dd", "dt", "tbody"};
    return std::any_of(std::begin(names), std::end(names),
                       [tag](const char *name) { return tag == name; });
}

// Words joined by single blanks, the ends trimmed.
class Words {
  public:
    // A blank is owed here and written by the next add. So blanks before the first word are not
    // owed, those at the end are not written, and a run counts once: " a  b " gives "a b".
    void blank() { pending_ = !text_.empty(); }
    // Takes one byte as it stands, so the bytes of a UTF-8 character may be passed one after
    // another. A code point goes to the other add, which encodes it.
    void add(char c) {
        if (pending_)
            text_ += ' ';
        pending_ = false;
        text_ += c;
    }
    void add(char32_t c) {
        if (pending_)
            text_ += ' ';
        pending_ = false;
        appendUtf8(c, text_);
    }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
    bool pending_ = false;
};

} // namespace

std::string htmlText(std::string_view html, LostMarkup &lost) {
    Words words;
    for (std::size_t at = 0; at < html.size();) {
        const char c = html[at];
        if (c == '<' && html.substr(at, 4) == "<!--") {
            // A comment that is not closed takes the rest of the text with it.
            const std::size_t end = html.find("-->", at + 4);
            at = end == std::string_view::npos ? html.size() : end + 3;
        } else if (c == '<' && at + 1 < html.size() &&
                   (isLetter(html[at + 1]) || html[at + 1] == '/' || html[at + 1] == '!' ||
                    html[at + 1] == '?')) {
            // The tag's end is sought outside quotes, so the ">" in alt="a > b" does not cut the
            // tag short. Where there is none, end stops at the text's size and the rest is dropped
            // as part of the tag.
            std::size_t end = at + 1;
            for (char quote = 0; end < html.size(); ++end) {
                if (quote != 0) {
                    if (html[end] == quote)
                        quote = 0;
                } else if (html[end] == '"' || html[end] == '\'') {
                    quote = html[end];
                } else if (html[end] == '>') {
                    break;
                }
            }
            const bool closing = html[at + 1] == '/';
            std::string name;
            // Digits count only after a letter, which reads h2 whole.
            for (std::size_t n = at + (closing ? 2 : 1);
                 n < end && (isLetter(html[n]) || (isDigit(html[n]) && !name.empty())); ++n)
                name += lower(html[n]);
            at = std::min(html.size(), end + 1);
            if (name == "img" || name == "svg")
                lost.picture = true;
            else if (name == "table")
                lost.table = true;
            else if (name == "video" || name == "audio" || name == "iframe" || name == "object" ||
                     name == "embed")
                lost.media = true;
            if (!closing && (name == "script" || name == "style")) {
                // What stands in a script or a style is not text to show. at is left on the
                // closing tag, which the next turn reads and drops as it does other tags.
                const std::size_t close = html.find("</" + name, at);
                at = close == std::string_view::npos ? html.size() : close;
            }
            // Opening and closing tags both ask for a blank, and Words makes them one: the end of
            // one cell and the start of the next give a single blank between their words.
            if (breaksWords(name))
                words.blank();
        } else if (c == '&') {
            char32_t character;
            const std::size_t length = entityAt(html, at, character);
            if (length == 0) {
                // Only the "&" is taken here; the bytes after it are read as text in their own
                // turns, so "R&D" stays as it is.
                words.add(c);
                ++at;
            } else {
                words.add(character);
                at += length;
            }
        } else if (isHtmlBlank(c)) {
            words.blank();
            ++at;
        } else {
            words.add(c);
            ++at;
        }
    }
    return words.take();
}

std::string markdownText(std::string_view markdown, LostMarkup &lost) {
    Words words;
    bool lineStart = true;
    for (std::size_t at = 0; at < markdown.size();) {
        const char c = markdown[at];
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t') {
            // Blanks do not end the start of a line, so an indented heading is still seen as one.
            lineStart = lineStart || c == '\n' || c == '\r';
            words.blank();
            ++at;
            continue;
        }
        if (lineStart && (c == '#' || c == '>')) {
            // lineStart stays true after the run, so marks of the other kind may follow: "> ##
            // Note" loses both and gives "Note".
            while (at < markdown.size() && markdown[at] == c)
                ++at;
            continue;
        }
        lineStart = false;
        // A "*" or "_" is taken for a mark by what stands beside it: a blank, the text's edge, or
        // certain marks and punctuation. In "**bold**" the first star is at the edge and the
        // second follows a star, so both go; the "_" in "max_size" has letters on both sides and
        // is kept.
        const bool before = at == 0 || isHtmlBlank(markdown[at - 1]) ||
                            std::strchr("*_`([", markdown[at - 1]) != nullptr;
        const bool after = at + 1 >= markdown.size() || isHtmlBlank(markdown[at + 1]) ||
                           std::strchr("*_`.,:;!?)]", markdown[at + 1]) != nullptr;
        if (c == '\\' && at + 1 < markdown.size() &&
            std::strchr("\\`*_{}[]()#+-.!", markdown[at + 1]) != nullptr) {
            // An escaped mark is added as text and stepped over with its backslash, before the
            // tests below could drop it: "\*" gives "*".
            words.add(markdown[at + 1]);
            at += 2;
        } else if (c == '`' || c == '[' || ((c == '*' || c == '_') && (before || after))) {
            ++at;
        } else if (c == '!' && at + 1 < markdown.size() && markdown[at + 1] == '[') {
            // The picture goes whole, its description and address included, up to the next ")".
            lost.picture = true;
            const std::size_t close = markdown.find(')', at);
            at = close == std::string_view::npos ? markdown.size() : close + 1;
        } else if (c == ']' && at + 1 < markdown.size() && markdown[at + 1] == '(') {
            // The link's words were added in earlier turns, since its "[" was dropped alone; now
            // the "]" and the address in parentheses are passed over.
            const std::size_t close = markdown.find(')', at);
            at = close == std::string_view::npos ? markdown.size() : close + 1;
        } else {
            words.add(c);
            ++at;
        }
    }
    return words.take();
}

// Works on the tag around the first place where source stands. Where that tag is not an img, or
// has no quoted alt, the result is empty.
std::string imageDescription(std::string_view html, std::string_view source) {
    const std::size_t at = html.find(source);
    const std::size_t open = at == std::string_view::npos ? at : html.rfind('<', at);
    const std::size_t close = open == std::string_view::npos ? open : html.find('>', at);
    if (close == std::string_view::npos)
        return {};
    const std::string_view tag = html.substr(open, close - open);
    std::string name;
    for (std::size_t n = 1; n < tag.size() && isLetter(tag[n]); ++n)
        name += lower(tag[n]);
    if (name != "img")
        return {};
    // The attribute, its name in any case, its value in either quotes.
    for (std::size_t alt = 0; (alt = tag.find('=', alt + 1)) != std::string_view::npos;) {
        std::size_t nameEnd = alt;
        while (nameEnd > 0 && isHtmlBlank(tag[nameEnd - 1]))
            --nameEnd;
        // The three letters before the "=" must be alt in any case, with a blank before them, so
        // data-alt is not taken for it. The test of nameEnd comes first because it keeps the look
        // back inside the tag.
        if (nameEnd < 4 || lower(tag[nameEnd - 3]) != 'a' || lower(tag[nameEnd - 2]) != 'l' ||
            lower(tag[nameEnd - 1]) != 't' || !isHtmlBlank(tag[nameEnd - 4]))
            continue;
        std::size_t value = alt + 1;
        while (value < tag.size() && isHtmlBlank(tag[value]))
            ++value;
        if (value >= tag.size() || (tag[value] != '"' && tag[value] != '\''))
            return {};
        const std::size_t end = tag.find(tag[value], value + 1);
        if (end == std::string_view::npos)
            return {};
        // The value goes through htmlText for its entities and blanks; markup lost inside it is
        // not told to the caller.
        LostMarkup lost;
        return htmlText(tag.substr(value + 1, end - value - 1), lost);
    }
    return {};
}

std::string plainText(std::string text, MoodleTextFormat format, LostMarkup &lost) {
    switch (format) {
    case MoodleTextFormat::Moodle:
    case MoodleTextFormat::Html:
        return htmlText(text, lost);
    case MoodleTextFormat::Markdown:
        return markdownText(text, lost);
    case MoodleTextFormat::Plain:
        break;
    }
    std::string line = std::move(text);
    // Each line end becomes a blank of its own and runs of blanks inside the text are kept, unlike
    // in the other formats: "a\n\nb" gives two blanks between the letters.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    line.erase(line.find_last_not_of(" \t") + 1);
    line.erase(0, first);
    return line;
}

namespace {

// Each text format's name in GIFT's [brackets] and in Moodle XML's format attribute.
struct TextFormatNames {
    MoodleTextFormat format;
    std::string_view gift;
    std::string_view xml;
};
constexpr TextFormatNames kTextFormatNames[] = {
    {MoodleTextFormat::Moodle, "moodle", "moodle_auto_format"},
    {MoodleTextFormat::Html, "html", "html"},
    {MoodleTextFormat::Plain, "plain", "plain_text"},
    {MoodleTextFormat::Markdown, "markdown", "markdown"},
};

// in picks the column to search, the GIFT names or the XML ones. Names are compared exactly, case
// included. For an unknown name format is left untouched, and formatNamed in the XML reader relies
// on that for its default.
bool textFormatNamed(std::string_view name, std::string_view TextFormatNames::*in,
                     MoodleTextFormat &format) {
    for (const TextFormatNames &names : kTextFormatNames)
        if (names.*in == name) {
            format = names.format;
            return true;
        }
    return false;
}

} // namespace

bool giftTextFormat(std::string_view name, MoodleTextFormat &format) {
    return textFormatNamed(name, &TextFormatNames::gift, format);
}

bool xmlTextFormat(std::string_view name, MoodleTextFormat &format) {
    return textFormatNamed(name, &TextFormatNames::xml, format);
}

bool encodeBankText(std::string_view utf8, Cp1251Conversion &conversion, std::uint64_t line,
                    std::string &out) {
    // out is replaced, not added to. A character that fails does not end the loop: the rest of the
    // text is still converted.
    out.clear();
    out.reserve(utf8.size());
    bool whole = true;
    for (std::size_t at = 0; at < utf8.size();) {
        // Most text is runs of plain ASCII.
        std::size_t plain = at;
        while (plain < utf8.size() && static_cast<unsigned char>(utf8[plain]) < 0x80)
            ++plain;
        if (plain > at) {
            out.append(utf8, at, plain - at);
            at = plain;
            continue;
        }
        char32_t c;
        const std::size_t length = utf8CharacterAt(utf8, at, c);
        if (length == 0) {
            // Bytes that form no UTF-8 character are passed over one at a time and make the result
            // false; no problem is reported here for them.
            whole = false;
            ++at;
            continue;
        }
        at += length;
        // append stands before whole in the "&&", so it is called for each character even after a
        // failure. The other way round, problems behind the first one would go unreported.
        whole = conversion.append(c, line, 0, out) && whole;
    }
    return whole;
}
