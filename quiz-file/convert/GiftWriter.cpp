#include "convert/GiftWriter.h"

#include "convert/BankWriting.h"
#include "convert/Question.h"

std::string giftEscaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    for (const char c : utf8) {
        switch (c) {
        case '\\':
        case '~':
        case '=':
        case '#':
        case '{':
        case '}':
        case ':':
            out += '\\';
            out += c;
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            break;
        default:
            out += c;
        }
    }
    return out;
}

void writeGiftQuestion(const Question &question, std::size_t number,
                       const std::function<void(std::string_view)> &write) {
    const std::string name = bankQuestionName(question, number);
    std::string text = "// question: " + std::to_string(number) + "  name: " + name +
                       "\n::" + giftEscaped(name) + "::[plain]" +
                       giftEscaped(utf8Of(question.text)) + "{\n";
    write(text);
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        text = "\t";
        text += static_cast<int>(i) + 1 == question.right ? '=' : '~';
        text += giftEscaped(utf8Of(question.options[i]));
        text += '\n';
        write(text);
    }
    write("}\n\n");
}
