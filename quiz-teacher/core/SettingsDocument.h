#pragma once

#include "Report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A quiz.ini as the teacher edits it: its lines as the file holds them, a
// key's line rewritten only when its value is changed, a key added at the end
// of [test], comments, blank lines, other sections and keys kept in their order.
class SettingsDocument {
  public:
    static SettingsDocument read(const std::string &bytes);
    // A file that does not exist is an empty document; false with the reason
    // when one exists but cannot be read.
    static bool load(const std::string &path, SettingsDocument &document, std::string &reason);

    std::string bytes() const;
    // The value of key in [test] as the file spells it, trimmed; nullopt when not given.
    std::optional<std::string> value(const std::string &key) const;
    // value nullopt removes the key's line.
    void setValue(const std::string &key, const std::optional<std::string> &value);
    // The key whose line (from 1) it is, in [test]; empty when none.
    std::string keyAtLine(std::uint64_t line) const;

    // What the quiz's own reader finds in the document, worded as quiz-file check words it.
    std::vector<Report::Finding> findings() const;

  private:
    struct Line {
        std::string text; // without its line end
        std::string end;  // "\n", "\r\n" or nothing for a last line without one
    };

    // The line of key in [test]; -1 when it has none.
    int lineOf(const std::string &key) const;
    // The key a line of [test] gives, empty when it gives none.
    static std::string keyOf(const std::string &text);
    bool inTest(std::size_t line) const;
    std::string lineEnd() const;

    std::vector<Line> lines_;
};
