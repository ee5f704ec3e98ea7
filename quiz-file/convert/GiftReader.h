#pragma once

#include "convert/Question.h"
#include "text/Cp1251Conversion.h"
#include "text/LineSplitter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Report;

// A GIFT file (UTF-8) read as Moodle's GIFT importer reads it, given in
// pieces: questions are separated by blank lines, "//" lines are comments, a
// "::title::" is dropped, and "{=right ~wrong}" gives the options in their
// order. Each question that Moodle imports as multiple choice with one right
// answer goes to take, its texts as one line of Windows-1251; every other
// question is named at its line and left out, and so is one that Moodle
// would read otherwise than its writer meant (an unescaped "=" in an option,
// two questions with no blank line between them).
class GiftReader {
  public:
    using Take = std::function<void(const Question &)>;

    // With replacing, a character with no Windows-1251 form is written as the
    // system transliterates it, where it can.
    GiftReader(Report &report, bool replacing, Take take);

    void feed(std::string_view bytes);
    // After the last piece: the last line, and the last question.
    void finish();

  private:
    void readLine(std::uint64_t line, std::string_view bytes);
    void readQuestion();

    Report &report_;
    Take take_;
    Cp1251Conversion conversion_;
    LineSplitter lines_;
    bool stopped_ = false;
    std::string block_;                   // the question's lines, trimmed, joined by LF
    std::vector<std::size_t> lineStarts_; // where each of them starts in block_
    std::uint64_t firstLine_ = 0;
    std::uint64_t taken_ = 0;
};
