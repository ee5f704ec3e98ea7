#pragma once

#include "convert/MoodleText.h"

#include <cstdint>
#include <string>
#include <vector>

class Cp1251Conversion;
class Report;
struct Question;

// A multiple-choice question of a Moodle bank as its reader found it, its
// texts in UTF-8 in their formats, each at its line and column (0: none).
struct BankQuestion {
    struct Text {
        std::uint64_t line = 0;
        std::uint64_t column = 0;
        std::string text;
        MoodleTextFormat format = MoodleTextFormat::Moodle;
    };
    struct Answer {
        Text text;
        bool right = false;
    };
    Text text;
    std::vector<Answer> answers;
};

// The question as the quiz asks it, its texts one line of plain Windows-1251,
// an empty answer dropped as Moodle drops it. False, after the findings, when
// it cannot be asked: its text is empty, a text has a character with no
// Windows-1251 form, an option would end the options in the question file,
// fewer than 2 options are left, or the right one was dropped. What the
// formatting lost goes to lost, for the reader to tell. Each text of bank is
// let go once it is plain, so that a long one is held no more than twice.
bool askedQuestion(BankQuestion &&bank, Report &report, Cp1251Conversion &conversion, Question &out,
                   LostMarkup &lost);
