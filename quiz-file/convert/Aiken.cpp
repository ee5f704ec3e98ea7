#include "convert/Aiken.h"

#include "platform/core/CodePage.h"
#include "text/LineRules.h"
#include "convert/Question.h"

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

constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

// Gathers the UTF-8 text into pieces for write.
class Utf8Pieces {
  public:
    explicit Utf8Pieces(const std::function<void(std::string_view)> &write) : write_(write) {
        piece_.reserve(kPieceSize + 8);
    }
    ~Utf8Pieces() { write_(piece_); }
    Utf8Pieces(const Utf8Pieces &) = delete;
    Utf8Pieces &operator=(const Utf8Pieces &) = delete;

    void ascii(std::string_view text) { add(text); }
    // A Windows-1251 text, trimmed.
    void cp1251(std::string_view text) {
        static const Utf8Table table;
        for (const char c : trimAikenBlanks(text)) {
            if (static_cast<unsigned char>(c) < 0x80)
                piece_ += c;
            else
                piece_ += table.forms[static_cast<unsigned char>(c)];
            if (piece_.size() >= kPieceSize)
                flush();
        }
    }

  private:
    void add(std::string_view text) {
        piece_ += text;
        if (piece_.size() >= kPieceSize)
            flush();
    }
    void flush() {
        write_(piece_);
        piece_.clear();
    }

    const std::function<void(std::string_view)> &write_;
    std::string piece_;
};

} // namespace

bool isAikenOptionLine(std::string_view line) {
    return line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' &&
           (line[1] == ')' || line[1] == '.');
}

bool isAikenAnswerLine(std::string_view line) { return line.substr(0, kAnswer.size()) == kAnswer; }

bool isTooShortForAiken(std::string_view cp1251) {
    // Every byte from 0x80 up is 2 bytes of UTF-8 at least.
    return cp1251.empty() || (cp1251.size() == 1 && static_cast<unsigned char>(cp1251[0]) < 0x80);
}

void writeAikenQuestion(const Question &question,
                        const std::function<void(std::string_view)> &write) {
    Utf8Pieces text(write);
    text.cp1251(question.text);
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        const char letter = i < kAikenLetters ? static_cast<char>('A' + i) : 'Z';
        const char label[] = {'\n', letter, ')', ' '};
        text.ascii(std::string_view(label, sizeof label));
        text.cp1251(question.options[i]);
    }
    const char answer[] = {static_cast<char>('A' + question.right - 1), '\n'};
    text.ascii("\nANSWER: ");
    text.ascii(std::string_view(answer, sizeof answer));
}
