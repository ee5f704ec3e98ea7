#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where Moodle's XML importer reads a text otherwise than an XML parser does:
// it drops the blanks right before and after an entity reference in a text
// outside CDATA ("a &amp; b" becomes "a&b"). The XML parser gives the text
// with its entities already replaced, so this scan of the bytes, given in
// pieces, finds the places: the lines (from 1) where a blank touches an
// entity, each once, with the byte where it was seen. It knows only what it must to tell text from
// markup: tags, comments, CDATA sections and processing instructions.
class EntityBlanks {
  public:
    struct Place {
        std::uint64_t line;
        std::uint64_t byte; // from 0 in the whole file
    };
    // The places of this piece where a blank touches an entity.
    std::vector<Place> feed(std::string_view bytes);

  private:
    enum class State { Text, Entity, Markup, Comment, CData };

    State state_ = State::Text;
    std::string recent_; // the last bytes, for the marks that start and end markup
    std::uint64_t line_ = 1;
    std::uint64_t byte_ = 0;
    std::uint64_t reported_ = 0; // the last line reported
    bool blankBefore_ = false;   // a blank came right before the text's last mark
    bool afterEntity_ = false;   // an entity has just ended
};
