#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct Question;

// GIFT's text with its marks escaped as Moodle's GIFT exporter escapes them:
// exactly \ ~ = # { } and :, a line feed as \n, a carriage return dropped.
//   giftEscaped("C# {1=2}: a\\b") -> "C\\# \\{1\\=2\\}\\: a\\\\b"
std::string giftEscaped(std::string_view utf8);

// One question numbered number (from 1), in UTF-8, as Moodle's GIFT exporter
// writes a multiple-choice question with one right answer: a comment naming
// it, "::NAME::[plain]TEXT{", each option on its own line after a tab as
// "=right" or "~wrong", then "}" and a blank line. "[plain]" keeps Moodle
// from reading "<b>" or "&amp;" in a text as HTML.
void writeGiftQuestion(const Question &question, std::size_t number,
                       const std::function<void(std::string_view)> &write);
