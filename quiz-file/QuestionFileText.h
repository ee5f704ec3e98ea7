#pragma once

#include "QuizFlow.h"

#include <string>
#include <vector>

struct Question;

// Questions as a question file of the subject's layout: the count, then each
// question's text, options, "otvet" and the right option's number, in
// Windows-1251 with CR LF line ends. In "02.dat" the first question's text
// follows the count after a blank, as the quiz reads it.
std::string questionFileText(const std::vector<Question> &questions, QuizFlow::Subject subject);
