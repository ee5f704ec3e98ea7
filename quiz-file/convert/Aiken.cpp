/*
 * Tells Aiken's option and answer lines by their first bytes, and writes a question in the format
 * through Utf8Pieces, which takes its Windows-1251 texts and ASCII labels in order.
 */
#include "convert/Aiken.h"

#include "convert/Question.h"
#include "convert/Utf8Pieces.h"
#include "text/LineRules.h"

namespace {

constexpr std::string_view kAnswer = "ANSWER:";

} // namespace

bool isAikenOptionLine(std::string_view line) {
    return line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' &&
           (line[1] == ')' || line[1] == '.');
}

// substr() stops at the line's end, so a line shorter than the word compares unequal.
bool isAikenAnswerLine(std::string_view line) { return line.substr(0, kAnswer.size()) == kAnswer; }

bool isTooShortForAiken(std::string_view cp1251) {
    // Every byte from 0x80 up is 2 bytes of UTF-8 at least.
    return cp1251.empty() || (cp1251.size() == 1 && static_cast<unsigned char>(cp1251[0]) < 0x80);
}

void writeAikenQuestion(const Question &question,
                        const std::function<void(std::string_view)> &write) {
    Utf8Pieces text(write);
    text.cp1251(trimAikenBlanks(question.text));
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        const char letter = i < kAikenLetters ? static_cast<char>('A' + i) : 'Z';
        const char label[] = {'\n', letter, ')', ' '};
        text.ascii(std::string_view(label, sizeof label));
        text.cp1251(trimAikenBlanks(question.options[i]));
    }
    // right counts from 1: 2 gives 'B', and 27 gives '[', the character after Z.
    const char answer[] = {static_cast<char>('A' + question.right - 1), '\n'};
    text.ascii("\nANSWER: ");
    text.ascii(std::string_view(answer, sizeof answer));
}
