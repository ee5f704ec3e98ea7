#pragma once

#include <string>

class QuestionDocument;

// Writes the pictures of a question file's questions under the names the quiz
// finds them by ("1-3.jpg" for question 3 of "1.dat", "1-3.png" for a PNG),
// so that questions moved take their pictures along, each file written as
// quiz-file writes its outputs and left alone where it holds the picture
// already; then removes the picture files of the numbers up to known (the
// most questions the file had) that no question has any more. False with the
// reason at the first file that cannot be written or removed.
bool writeQuestionPictures(const QuestionDocument &document, const std::string &questionFile,
                           int known, std::string &reason);
