#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct Question;

// The Aiken format of question banks, in UTF-8: each question is a line of
// text, its options as "A) text" or "A. text", and "ANSWER: A". AikenReader
// reads it.

// Moodle counts the options whatever their letters after Z, and names the
// right one by the character it counts to in ASCII from A: "[" for the 27th,
// "\" for the 28th and so on to "~" for the 62nd.
constexpr std::size_t kAikenLetters = 26;
constexpr std::size_t kAikenNameableOptions = '~' - 'A' + 1;

// Whether a line, trimmed, is an option line: "A) text", "B.text".
bool isAikenOptionLine(std::string_view line);
// Whether a line, trimmed, is an answer line: "ANSWER: B", "ANSWER:B".
bool isAikenAnswerLine(std::string_view line);
// Whether a Windows-1251 line, trimmed, is too short for the format, which
// passes over a line of less than 2 bytes of UTF-8: "?" -> true, "Я" -> false.
bool isTooShortForAiken(std::string_view cp1251);

// One question in Aiken, each line ending in LF: its text, its options from
// "A) " (each after the 26th as "Z) "), "ANSWER: " and the right option's
// character, given in pieces to write,
// none much longer than 64 KiB, so that a long text is never held twice. Texts
// are trimmed, as the format reads them.
void writeAikenQuestion(const Question &question,
                        const std::function<void(std::string_view)> &write);
