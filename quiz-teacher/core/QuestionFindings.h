#pragma once

#include "Report.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QuestionDocument;

// One finding of quiz-file's check about a question file being edited, and
// the question it is about.
struct QuestionFinding {
    Report::Severity severity;
    int question; // from 0; -1 when it is about the count or the lines after the questions
    std::uint64_t line;
    QString text;
};

// What quiz-file check finds in the document as it stands, named as the file
// named fileName ("1.dat", "02.dat"), in the order the check finds them.
std::vector<QuestionFinding> checkQuestions(const QuestionDocument &document,
                                            const std::string &fileName);
