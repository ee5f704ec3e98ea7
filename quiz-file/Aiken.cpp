/*
 * Recognises option and answer lines and writes a question out in the Aiken format.
 * aikenQuestion() sends the question's text and each option through appendUtf8(), which trims them
 * and converts them byte by byte from Windows-1251 with a shared table.
 */
#include "Aiken.h"

#include "CodePage.h"
#include "LineRules.h"
#include "Question.h"

#include <QString>

#include <array>

namespace {

constexpr std::string_view kAnswer = "ANSWER:";

// Each Windows-1251 byte in UTF-8.
struct Utf8Table {
    std::array<std::string, 256> forms;
    Utf8Table() {
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            forms[byte] = decodeCp1251(std::string_view(&c, 1)).toUtf8().toStdString();
        }
    }
};

void appendUtf8(std::string &out, std::string_view cp1251) {
    // Built on the first call and kept, so the decoder runs 256 times in all and not once for each
    // letter.
    static const Utf8Table table;
    for (const char c : trimAikenBlanks(cp1251)) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            out += table.forms[static_cast<unsigned char>(c)];
    }
}

} // namespace

bool isAikenOptionLine(std::string_view line) {
    return line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' &&
           (line[1] == ')' || line[1] == '.');
}

bool isAikenAnswerLine(std::string_view line) { return line.substr(0, kAnswer.size()) == kAnswer; }

// True for "" and "7", false for a single Cyrillic letter: the minimum of 2 is met by its bytes in
// UTF-8.
bool isTooShortForAiken(std::string_view cp1251) {
    // Every byte from 0x80 up is 2 bytes of UTF-8 at least.
    return cp1251.empty() || (cp1251.size() == 1 && static_cast<unsigned char>(cp1251[0]) < 0x80);
}

std::string aikenQuestion(const Question &question) {
    std::string text;
    appendUtf8(text, question.text);
    text += '\n';
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        text += static_cast<char>('A' + i);
        text += ") ";
        appendUtf8(text, question.options[i]);
        text += '\n';
    }
    // right counts from 1, so 3 gives 'A' + 2, the letter C.
    return text + "ANSWER: " + static_cast<char>('A' + question.right - 1) + "\n";
}
