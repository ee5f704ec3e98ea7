#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where Moodle's XML importer reads a text otherwise than an XML parser does:
// it drops the blanks right before and after an entity reference in a text
// outside CDATA ("a &amp; b" becomes "a&b"). Qt's parser gives the text with
// its entities already replaced, so this scan of the bytes, given in pieces,
// finds the places: the lines (from 1) where a blank touches an entity, each
// once. It knows only what it must to tell text from markup: tags, comments,
// CDATA sections and processing instructions.
class EntityBlanks {
  public:
    // The lines of this piece where a blank touches an entity.
    std::vector<std::uint64_t> feed(std::string_view bytes);

  private:
    enum class State { Text, Entity, Markup, Comment, CData };

    State state_ = State::Text;
    std::string recent_; // the last bytes, for the marks that start and end markup
    std::uint64_t line_ = 1;
    std::uint64_t reported_ = 0; // the last line reported
    bool blankBefore_ = false;   // a blank came right before the text's last mark
    bool afterEntity_ = false;   // an entity has just ended
};
