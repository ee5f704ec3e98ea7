#pragma once

#include <string>
#include <string_view>
#include <vector>

class Report;
struct Question;

// The Aiken format of question banks, in UTF-8: each question is a line of
// text, its options as "A) text" or "A. text", and "ANSWER: A".

// Whether a line, trimmed, is an option line: "A) text", "B.text".
bool isAikenOptionLine(std::string_view line);
// Whether a line, trimmed, is an answer line: "ANSWER: B", "ANSWER:B".
bool isAikenAnswerLine(std::string_view line);

// The questions of an Aiken file, read as Moodle's importer reads it: lines are
// trimmed, a line shorter than 2 characters is skipped, and any line that is
// neither an option nor an answer starts a new question. Every problem goes to
// the report at its line, those the importer passes over without a word too.
// Texts come out in Windows-1251, and a text the quiz would read otherwise
// (an empty option, an option like "otvet") is a problem as well.
std::vector<Question> readAiken(std::string_view bytes, Report &report);

// One question in Aiken, each line ending in LF: its text, its options from
// "A) ", "ANSWER: " and the right option's letter. Texts are trimmed, as the
// format reads them.
std::string aikenQuestion(const Question &question);
