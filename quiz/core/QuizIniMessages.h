#pragma once

#include <QString>

struct QuizIniFinding;

// The words of a quiz.ini finding, written once for the quiz's error box and
// for quiz-file check: English texts marked for Qt's translation system (in
// quiz-file's context, "QuizFile"), whose Russian is in quiz-file's
// translation file. quiz-file shows them in the user's language, the quiz
// window always in Russian.
namespace QuizIniMessages {

// The text of source in the reader's language (source itself for English).
// Not called "translate": lupdate would take its calls for Qt's own.
using Translate = QString (*)(const char *source);

// What is wrong, with the key and value it is about but not its line:
// "unknown key "shufle"" (in Russian «неизвестный ключ «shufle»»).
QString findingText(const QuizIniFinding &finding, Translate inLanguage);

} // namespace QuizIniMessages
