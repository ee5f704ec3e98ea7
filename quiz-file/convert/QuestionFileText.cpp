/*
 * Lays questions out line by line, each closed by an end line and the number of its right option.
 * The one-string form is built from the same two functions that a caller writing in pieces uses,
 * so both give the same bytes.
 */
#include "convert/QuestionFileText.h"

#include "convert/Question.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

} // namespace

std::string questionFileHead(std::size_t count, QuizFlow::Subject subject) {
    // With 3 questions this gives "3 " for Russian, so the first text shares the count's line, and
    // "3" with a CR LF for any other subject.
    return std::to_string(count) +
           std::string(subject == QuizFlow::Subject::Russian ? std::string_view(" ") : kLineEnd);
}

void writeQuestionLines(const Question &question,
                        const std::function<void(std::string_view)> &write) {
    write(question.text);
    write(kLineEnd);
    for (const std::string &option : question.options) {
        write(option);
        write(kLineEnd);
    }
    write(std::string(QuizFlow::kEndLine) + std::string(kLineEnd) + std::to_string(question.right) +
          std::string(kLineEnd));
}

std::string questionFileText(const std::vector<Question> &questions, QuizFlow::Subject subject) {
    std::string text = questionFileHead(questions.size(), subject);
    for (const Question &question : questions)
        writeQuestionLines(question, [&text](std::string_view piece) { text += piece; });
    return text;
}
