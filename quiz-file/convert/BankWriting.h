#pragma once

#include "convert/BankFormat.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Question;

// What GIFT and Moodle XML export share.

// The question's name in a bank: its number and the start of its text, in
// UTF-8, a line break made a blank: questionName({"Столица России?", ...}, 3)
// -> "3. Столица России?"; a text past 40 characters is cut with "...".
std::string bankQuestionName(const Question &question, std::size_t number);

// A Windows-1251 text in UTF-8.
std::string utf8Of(const std::string &cp1251);

// The picture the quiz shows with question number of the question file
// questionFile, as it looks for it: "1-3.jpg", else "1-3.png", beside
// "1.dat". False when there is none that can be read.
class QByteArray;
bool questionPicture(const std::string &questionFile, std::size_t number, QByteArray &bytes,
                     std::string &name);

// Why a text of a question file (Windows-1251) cannot go into a GIFT or Moodle
// XML bank as the quiz shows it, and the column (from 1, 0 for the whole
// line); nothing where it can. A GIFT option must not start as a weight
// ("%50%") or a format ("[html]"); XML holds no control character but the tab;
// Moodle drops an option of blanks.
struct BankRefusal {
    std::size_t column;
    std::string text;
};
std::optional<BankRefusal> bankRefusal(BankFormat format, std::string_view cp1251, bool isOption);
