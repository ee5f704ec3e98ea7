#pragma once

#include "convert/Question.h"
#include "text/Cp1251Conversion.h"
#include "text/LineSplitter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Report;

// An Aiken file (UTF-8) read as Moodle's importer reads it, given in pieces:
// a line ends at LF, CR LF or CR; lines are trimmed, and one shorter than 2
// bytes is passed over; a line that is neither an option ("A) text", "B.text")
// nor an answer ("ANSWER: B") starts a new question. Each whole question goes
// to take, its texts in Windows-1251. Every problem goes to the report at its
// line, those Moodle passes over without a word too, and so does a text the
// quiz would read otherwise (an empty option, an option "otvet").
class AikenReader {
  public:
    using Take = std::function<void(const Question &)>;

    // With replacing, a character with no Windows-1251 form is written as the
    // system transliterates it, where it can.
    AikenReader(Report &report, bool replacing, Take take);

    void feed(std::string_view bytes);
    // After the last piece: the last line, and the last question's end.
    void finish();

  private:
    void read(std::uint64_t line, std::string_view bytes);
    void startQuestion(std::string_view text);
    // label is 0 where it is no Latin letter; the option's text starts at from.
    void addOption(std::string_view text, char label, std::size_t from);
    // The answer's letter comes after from.
    void answer(std::string_view text, std::size_t from);
    void closeUnanswered();
    void passOverBlankLine();
    // Once a file: Aiken's letters are Latin.
    void latinLettersError(std::string_view at, const std::string &text);
    // The characters of piece, a part of the line, in Windows-1251, without
    // blanks at either end; false where one has no form, after its error.
    bool encode(std::string_view piece, std::string &out);
    // Whether the character is dropped or read as a blank, after a warning.
    bool isInvisibleOrWide(char32_t character, std::uint64_t column, std::string &out);
    // Where a character of the line starts, counted in characters from 1.
    std::uint64_t columnOf(const char *at) const;

    Report &report_;
    Take take_;
    Cp1251Conversion conversion_;
    LineSplitter lines_;
    std::uint64_t line_ = 0;
    std::string_view bytes_;      // the line being read
    const char *start_ = nullptr; // where it starts, trimmed
    bool stopped_ = false;        // the file is no UTF-8 at all, as its start shows
    bool notUtf8_ = false;        // the line has a byte that is no UTF-8, and an error for it
    bool hasNul_ = false;         // the line has a NUL byte, and an error for it
    Question question_;
    std::uint64_t questionLine_ = 0;
    bool open_ = false; // a question has started and has no answer yet
    bool latinReported_ = false;
    std::uint64_t taken_ = 0;
};
