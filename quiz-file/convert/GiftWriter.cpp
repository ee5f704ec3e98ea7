/*
 * Writes a question as GIFT text, sent piece by piece to the caller's write through one
 * Utf8Pieces, which takes the question's Windows-1251 texts to UTF-8 on the way.
 */
#include "convert/GiftWriter.h"

#include "convert/BankWriting.h"
#include "convert/Question.h"
#include "convert/Utf8Pieces.h"

namespace {

// What Moodle's GIFT exporter escapes, besides the line feed.
constexpr std::string_view kEscaped = "\\~=#{}:";

} // namespace

std::string giftEscaped(std::string_view utf8) {
    std::string out;
    // Room for one escape in eight bytes; with more of them the string just grows.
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
    Utf8Pieces text(write);
    text.ascii("// question: " + std::to_string(number) + "  name: " + name +
               "\n::" + giftEscaped(name) + "::[plain]");
    // kEscaped and the switch in giftEscaped must list the same marks, or names and texts would be
    // escaped differently.
    text.cp1251(question.text, kEscaped);
    text.ascii("{\n");
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        // right counts from 1 and i from 0: with right at 2, the option at i = 1 gets the "=".
        text.ascii(static_cast<int>(i) + 1 == question.right ? "\t=" : "\t~");
        text.cp1251(question.options[i], kEscaped);
        text.ascii("\n");
    }
    text.ascii("}\n\n");
}
