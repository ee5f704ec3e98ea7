#include "RecordingQuizView.h"
#include "ScratchFiles.h"
#include "core/QuizFlow.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The sample question files, read as plain bytes: the count on line 1, then for
// every question its line, its options, "otvet" and the right option's number.
namespace {

std::string bytesOf(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> linesOf(const std::string &path) {
    const std::string bytes = bytesOf(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool isDecimal(const std::string &text) {
    if (text.empty() || (text[0] == '0' && text.size() > 1))
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Windows-1251 text: beyond ASCII only Cyrillic letters and the quotation marks
// "«" and "»"; a UTF-8 file has bytes 0x80 to 0xBF that are none of these.
bool isRussianWindows1251(const std::string &line) {
    for (unsigned char c : line) {
        const bool letter = c >= 0xC0 || c == 0xA8 || c == 0xB8;
        if (c >= 0x80 && !letter && c != 0xAB && c != 0xBB)
            return false;
        if (c < 0x20)
            return false;
    }
    return true;
}

TEST(Samples, AreWellFormedQuestionFiles) {
    const struct {
        const char *file;
        bool questionOnCountLine;
    } cases[] = {
        {"1.dat", false},
        {"02.dat", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> lines = linesOf(std::string(SAMPLES_DIR "/") + c.file);
        ASSERT_FALSE(lines.empty());
        for (const std::string &line : lines)
            EXPECT_TRUE(isRussianWindows1251(line)) << line;

        const std::string &first = lines[0];
        const std::size_t digits = first.find_first_not_of("0123456789");
        const int count = std::stoi(first.substr(0, digits));
        EXPECT_GE(count, 5);
        EXPECT_LE(count, 10);
        std::size_t at = 1;
        if (c.questionOnCountLine) {
            ASSERT_NE(digits, std::string::npos);
            EXPECT_EQ(first[digits], ' ');
            EXPECT_GT(first.size(), digits + 1);
            at = 0; // the question is the rest of line 1; its options start on line 2
        } else {
            EXPECT_EQ(digits, std::string::npos);
        }

        int blocks = 0;
        while (at < lines.size()) {
            SCOPED_TRACE("question " + std::to_string(blocks + 1));
            EXPECT_FALSE(lines[at].empty());
            std::size_t options = 0;
            for (++at; at < lines.size() && lines[at] != "otvet"; ++at) {
                EXPECT_FALSE(lines[at].empty());
                ++options;
            }
            ASSERT_LT(at + 1, lines.size()) << "no \"otvet\" and answer line";
            const std::string &answer = lines[at + 1];
            ASSERT_TRUE(isDecimal(answer)) << answer;
            EXPECT_GE(options, 2u);
            EXPECT_GE(std::stoul(answer), 1u);
            EXPECT_LE(std::stoul(answer), options);
            at += 2;
            ++blocks;
        }
        EXPECT_EQ(blocks, count);
    }
}

// A question as the quiz shows it, and the number of its right option.
struct Question {
    std::string caption;
    std::vector<std::string> options;
    unsigned long answer;
};

// The questions of a sample laid out as the test above checks it. With the
// question on the count line, the quiz shows what follows the count's digits.
std::vector<Question> questionsOf(const std::vector<std::string> &lines, bool questionOnCountLine) {
    std::vector<Question> questions;
    std::size_t at = questionOnCountLine ? 0 : 1;
    while (at < lines.size()) {
        Question question;
        question.caption =
            at == 0 ? lines[0].substr(lines[0].find_first_not_of("0123456789")) : lines[at];
        for (++at; at < lines.size() && lines[at] != "otvet"; ++at)
            question.options.push_back(lines[at]);
        if (at + 1 >= lines.size())
            break;
        question.answer = std::stoul(lines[at + 1]);
        questions.push_back(question);
        at += 2;
    }
    return questions;
}

TEST(Samples, GiveTheTopGradeThroughTheQuizWhenEveryAnswerIsRight) {
    const struct {
        const char *file;
        bool questionOnCountLine;
        void (QuizFlow::*choose)();
    } cases[] = {
        {"1.dat", false, &QuizFlow::chooseInformatics},
        {"02.dat", true, &QuizFlow::chooseRussian},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(SAMPLES_DIR "/") + c.file;
        const std::vector<Question> questions = questionsOf(linesOf(path), c.questionOnCountLine);
        ASSERT_EQ(questions.size(), 9u);
        // The quiz reads the file by its name in the current folder.
        ScratchFiles files;
        files.write(c.file, bytesOf(path));
        RecordingQuizView view;
        QuizFlow flow(view);
        ASSERT_NO_THROW((flow.*c.choose)());
        for (std::size_t i = 0; i < questions.size(); ++i) {
            SCOPED_TRACE("question " + std::to_string(i + 1));
            EXPECT_EQ(view.caption, questions[i].caption);
            EXPECT_EQ(view.options, questions[i].options);
            view.selected = static_cast<int>(questions[i].answer) - 1;
            ASSERT_NO_THROW(flow.pressMainButton());
        }
        EXPECT_EQ(view.right, "9");
        EXPECT_EQ(view.wrong, "0");
        EXPECT_EQ(view.grade, "5");
    }
}

} // namespace
