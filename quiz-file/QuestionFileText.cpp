/*
 * Joins the questions into the full contents of a question file, copying their bytes as they are.
 */
#include "QuestionFileText.h"

#include "Question.h"

std::string questionFileText(const std::vector<Question> &questions, QuizFlow::Subject subject) {
    const std::string lineEnd = "\r\n";
    std::string text = std::to_string(questions.size());
    text += subject == QuizFlow::Subject::Russian ? " " : lineEnd;
    for (const Question &question : questions) {
        text += question.text + lineEnd;
        for (const std::string &option : question.options)
            text += option + lineEnd;
        text +=
            std::string(QuizFlow::kEndLine) + lineEnd + std::to_string(question.right) + lineEnd;
    }
    return text;
}
