#include "Aiken.h"

#include "CodePage.h"
#include "LineRules.h"
#include "Question.h"
#include "QuizFlow.h"
#include "Report.h"

#include <QString>

namespace {

constexpr std::string_view kAnswer = "ANSWER:";
constexpr std::size_t kLetters = 26;

bool isLetter(char32_t c) { return c >= 'A' && c <= 'Z'; }

// Whether a trimmed line starts with "ANSWER:" but for case: "Answer: B".
bool isMiscasedAnswer(const std::u32string &line) {
    if (line.size() < kAnswer.size())
        return false;
    for (std::size_t i = 0; i < kAnswer.size(); ++i) {
        const char32_t c = line[i] >= 'a' && line[i] <= 'z' ? line[i] - 'a' + 'A' : line[i];
        if (c != static_cast<char32_t>(kAnswer[i]))
            return false;
    }
    return true;
}

// Reads the lines one by one into questions.
class AikenReader {
  public:
    explicit AikenReader(Report &report) : report_(report) {}

    void read(std::uint64_t line, std::string_view bytes);
    std::vector<Question> finish();

  private:
    void startQuestion(std::uint64_t line, const std::u32string &text);
    // The option's text starts at from, after its label.
    void addOption(std::uint64_t line, const std::u32string &text, std::size_t from);
    void answer(std::uint64_t line, const std::u32string &text);
    void closeUnanswered();
    // The characters [from, end) of a line in Windows-1251; false, with an
    // error at the column of the first that has no byte there.
    bool encode(std::uint64_t line, const std::u32string &text, std::size_t from, std::string &out);

    Report &report_;
    std::vector<Question> questions_;
    Question question_;
    std::uint64_t questionLine_ = 0;
    bool open_ = false; // a question has started and has no answer yet
    // The trimmed line's place within the whole line, for columns.
    std::size_t lead_ = 0;
    bool lineHasError_ = false;
};

void AikenReader::read(std::uint64_t line, std::string_view bytes) {
    // A byte that is not UTF-8 stands as U+FFFD, so that the line is still an
    // option, an answer or a question; the one error about it is enough.
    std::u32string characters;
    lineHasError_ = false;
    for (std::string_view rest = bytes;;) {
        const std::size_t invalid = firstInvalidUtf8(rest, &characters);
        if (invalid == std::string_view::npos)
            break;
        if (!lineHasError_)
            report_.add(Report::Severity::Error, line, characters.size() + 1,
                        "this line is not UTF-8 text");
        lineHasError_ = true;
        characters += U'\uFFFD';
        rest.remove_prefix(invalid + 1);
    }
    const std::u32string_view kept = trimmed(std::u32string_view(characters), kAikenBlanks32);
    if (kept.size() < 2)
        return;
    lead_ = static_cast<std::size_t>(kept.data() - characters.data());
    const std::u32string text(kept);
    if (isLetter(text[0]) && (text[1] == ')' || text[1] == '.')) {
        // The format allows one blank after the label; the rest of the
        // option's text is trimmed, as its ends are.
        const std::size_t at = text.find_first_not_of(kAikenBlanks32, 2);
        addOption(line, text, at == std::u32string::npos ? text.size() : at);
    } else if (text.compare(0, kAnswer.size(), U"ANSWER:") == 0) {
        answer(line, text);
    } else if (isMiscasedAnswer(text)) {
        report_.add(Report::Severity::Error, line, lead_ + 1,
                    "the answer line must start with \"ANSWER:\", in capitals");
        answer(line, text);
    } else {
        startQuestion(line, text);
    }
}

void AikenReader::startQuestion(std::uint64_t line, const std::u32string &text) {
    closeUnanswered();
    question_ = Question{};
    questionLine_ = line;
    open_ = true;
    encode(line, text, 0, question_.text);
}

void AikenReader::addOption(std::uint64_t line, const std::u32string &text, std::size_t from) {
    const std::size_t column = lead_ + 1;
    if (!open_) {
        report_.add(Report::Severity::Error, line, column, "an option with no question before it");
        return;
    }
    const std::size_t index = question_.options.size();
    if (index >= kLetters)
        report_.add(Report::Severity::Error, line, column,
                    "a 27th option: the answer's letter can name 26 at most");
    else if (text[0] != U'A' + index)
        report_.add(Report::Severity::Error, line, column,
                    std::string("this option is labelled ") + char(text[0]) + " where " +
                        char('A' + index) +
                        " comes next: the answer's letter counts the options in order");
    std::string option;
    if (encode(line, text, from, option)) {
        if (option.empty())
            report_.add(Report::Severity::Error, line, column, "this option is empty");
        else if (QuizFlow::isEndLine(option) || readsAsEndLine(option))
            report_.add(Report::Severity::Error, line, column + from,
                        "an option " + quotedText(option) +
                            " would end the question's options in the question file");
    }
    question_.options.push_back(option);
}

void AikenReader::answer(std::uint64_t line, const std::u32string &text) {
    if (!open_) {
        report_.add(Report::Severity::Error, line, lead_ + 1,
                    "an answer line with no question before it");
        return;
    }
    open_ = false;
    const std::size_t count = question_.options.size();
    if (count < 2) {
        report_.error(questionLine_, "this question has " + std::to_string(count) +
                                         (count == 1 ? " option" : " options") +
                                         ": it needs 2 at least");
        return;
    }
    std::size_t at = kAnswer.size();
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const std::string last(1, static_cast<char>('A' + count - 1));
    if (at == text.size() || !isLetter(text[at])) {
        report_.add(Report::Severity::Error, line, lead_ + at + 1,
                    "the answer must be a letter from A to " + last);
        return;
    }
    const std::size_t right = text[at] - U'A';
    if (right >= count) {
        report_.add(Report::Severity::Error, line, lead_ + at + 1,
                    std::string("the answer ") + char(text[at]) +
                        " names no option: the question has options A to " + last);
        return;
    }
    question_.right = static_cast<int>(right + 1);
    questions_.push_back(question_);
}

void AikenReader::closeUnanswered() {
    if (open_)
        report_.error(questionLine_, "this question has no ANSWER line");
    open_ = false;
}

bool AikenReader::encode(std::uint64_t line, const std::u32string &text, std::size_t from,
                         std::string &out) {
    out.clear();
    for (std::size_t i = from; i < text.size(); ++i) {
        const char32_t c = text[i];
        const int byte = c == '\r' || c == 0x1A ? -1 : cp1251Byte(c);
        if (byte < 0 && lineHasError_)
            return false;
        if (byte < 0) {
            report_.add(Report::Severity::Error, line, lead_ + i + 1,
                        c == '\r'   ? "a carriage return within the line, which the quiz drops"
                        : c == 0x1A ? "a Ctrl-Z character, which ends the line for the quiz"
                                    : "this character has no Windows-1251 form");
            return false;
        }
        out += static_cast<char>(byte);
    }
    return true;
}

std::vector<Question> AikenReader::finish() {
    closeUnanswered();
    if (questions_.empty() && !report_.hasErrors())
        report_.error(1, "the file holds no question");
    return std::move(questions_);
}

std::string utf8(std::string_view cp1251) {
    return decodeCp1251(trimAikenBlanks(cp1251)).toUtf8().toStdString();
}

} // namespace

bool isAikenOptionLine(std::string_view line) {
    return line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' &&
           (line[1] == ')' || line[1] == '.');
}

bool isAikenAnswerLine(std::string_view line) { return line.substr(0, kAnswer.size()) == kAnswer; }

std::vector<Question> readAiken(std::string_view bytes, Report &report) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    AikenReader reader(report);
    std::uint64_t line = 1;
    for (;; ++line) {
        const std::size_t end = bytes.find('\n');
        reader.read(line, bytes.substr(0, end));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return reader.finish();
}

std::string aikenQuestion(const Question &question) {
    std::string text = utf8(question.text) + "\n";
    for (std::size_t i = 0; i < question.options.size(); ++i)
        text +=
            std::string(1, static_cast<char>('A' + i)) + ") " + utf8(question.options[i]) + "\n";
    return text + "ANSWER: " + static_cast<char>('A' + question.right - 1) + "\n";
}
