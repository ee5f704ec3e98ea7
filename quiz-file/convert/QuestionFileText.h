#pragma once

#include "core/QuizFlow.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Question;

// Questions as a question file of the subject's layout: the count, then each
// question's text, options, "otvet" and the right option's number, in
// Windows-1251 with CR LF line ends. In "02.dat" the first question's text
// follows the count after a blank, as the quiz reads it.
std::string questionFileText(const std::vector<Question> &questions, QuizFlow::Subject subject);

// The same file written a question at a time: what comes before the first
// question's text, then each question's lines, in pieces given to write.
std::string questionFileHead(std::size_t count, QuizFlow::Subject subject);
void writeQuestionLines(const Question &question,
                        const std::function<void(std::string_view)> &write);
