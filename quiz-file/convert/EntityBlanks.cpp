/*
 * Scans XML bytes for blanks that touch an entity reference in plain text. feed moves one state
 * machine over the bytes; the state, the flags for what came just before and the counts are
 * members, so an entity or mark cut by the end of a piece is still found. One object serves one
 * file, fed in order.
 */
#include "convert/EntityBlanks.h"

namespace {

bool isXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool endsWith(const std::string &text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::vector<EntityBlanks::Place> EntityBlanks::feed(std::string_view bytes) {
    std::vector<Place> places;
    // reported_ starts at 0 and lines at 1, so a first hit counts. In "a &amp; b" the blank before
    // the "&" is noted, and the one after the ";" adds nothing.
    const auto note = [&] {
        if (reported_ != line_)
            places.push_back({line_, byte_});
        reported_ = line_;
    };
    for (const char c : bytes) {
        recent_ += c;
        // Nine bytes are the length of "<![CDATA[", the longest mark sought.
        if (recent_.size() > 9)
            recent_.erase(0, recent_.size() - 9);
        switch (state_) {
        case State::Text:
            if (c == '<') {
                state_ = State::Markup;
            } else if (c == '&') {
                state_ = State::Entity;
                if (blankBefore_)
                    note();
            } else if (isXmlBlank(c) && afterEntity_) {
                note();
            }
            afterEntity_ = false;
            blankBefore_ = isXmlBlank(c);
            break;
        case State::Entity:
            if (c == ';') {
                state_ = State::Text;
                afterEntity_ = true;
                blankBefore_ = false;
            } else if (c == '<') {
                state_ = State::Markup;
            }
            break;
        case State::Markup:
            if (endsWith(recent_, "<![CDATA["))
                state_ = State::CData;
            else if (endsWith(recent_, "<!--"))
                state_ = State::Comment;
            else if (c == '>')
                state_ = State::Text, blankBefore_ = false, afterEntity_ = false;
            break;
        case State::Comment:
            if (endsWith(recent_, "-->"))
                state_ = State::Text, blankBefore_ = false, afterEntity_ = false;
            break;
        case State::CData:
            if (endsWith(recent_, "]]>"))
                state_ = State::Text, blankBefore_ = false, afterEntity_ = false;
            break;
        }
        // Counted after the switch, so a line end right after an entity belongs to the line it
        // ends.
        if (c == '\n')
            ++line_;
        ++byte_;
    }
    return places;
}
