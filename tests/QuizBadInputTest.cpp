/*
 * Runs the quiz flow on names and files that are broken, odd or huge, and checks the error that
 * comes out and what the view is left showing. A test puts a file into the current folder, chooses
 * a subject and presses the main button; code 0 means that nothing was raised. Choosing
 * informatics reads "1.dat", with the count on a line of its own, while "02.dat" has the first
 * question's text on the count's line. Tables of cases build a new view and flow for each row, so
 * that one row's state cannot reach the next.
 */
#include "QuizFlowFixture.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Options = std::vector<std::string>;

// Bad files of every kind, through the flow, as the window would show them.
class QuizBadInputTest : public QuizFlowFixture {
  protected:
    // The view as it stands before a file has been opened. A choice that fails must leave it like
    // this.
    void expectUntouchedView() {
        EXPECT_EQ(view.caption, cp1251("Отметьте верный ответ"));
        EXPECT_TRUE(view.options.empty());
        EXPECT_EQ(view.button, cp1251("СТАРТ"));
        EXPECT_EQ(view.right, "0");
        EXPECT_EQ(view.wrong, "0");
        EXPECT_EQ(view.grade, "");
    }
};

TEST_F(QuizBadInputTest, NamesThatAreNoRegularFileAreRefused) {
    struct Case {
        const char *kind;
        std::function<void(ScratchFiles &)> make;
        int code;
        const char *message;
    };
    // Opening a FIFO for reading normally waits for a writer, so that row also shows that the flow
    // does not hang on one.
    const Case cases[] = {
        {"folder", [](ScratchFiles &f) { f.makeFolder("1.dat"); }, 5, "File access denied"},
        {"FIFO", [](ScratchFiles &f) { f.makeFifo("1.dat"); }, 5, "File access denied"},
        {"dangling symlink", [](ScratchFiles &f) { f.makeSymlink("1.dat", "gone.dat"); }, 2,
         "File not found"},
        {"symlink loop",
         [](ScratchFiles &f) {
             // The two links name each other, so the name never leads to a file. On Linux the open
             // then fails with ELOOP, which is 40.
             f.makeSymlink("1.dat", "loop.dat");
             f.makeSymlink("loop.dat", "1.dat");
         },
         40, "I/O error 40"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        {
            // The inner block ends the life of these before the next row, which makes "1.dat"
            // again as something else.
            ScratchFiles local;
            c.make(local);
            RecordingQuizView freshView;
            QuizFlow freshFlow(freshView);
            const Raised choice = run([&] { freshFlow.chooseInformatics(); });
            EXPECT_EQ(choice.code, c.code);
            EXPECT_EQ(choice.message, c.message);
            EXPECT_EQ(freshView.caption, cp1251("Отметьте верный ответ"));
            EXPECT_EQ(freshView.button, cp1251("СТАРТ"));
            // Each press tries the name again: a read that cannot open its file
            // fails with 104, whatever the open's own code.
            for (int i = 0; i < 2; ++i) {
                const Raised pressed = run([&] { freshFlow.pressMainButton(); });
                EXPECT_EQ(pressed.code, 104);
                EXPECT_EQ(pressed.message, "I/O error 104");
            }
            // The failed presses have changed the button all the same, but have counted no wrong
            // answer.
            EXPECT_EQ(freshView.button, cp1251("ВСЕ!"));
            EXPECT_EQ(freshView.wrong, "0");
        }
    }
}

TEST_F(QuizBadInputTest, FileThatVanishesOrIsReplacedIsReadToItsEnd) {
    files.write("1.dat", "2\nQ1\na\notvet\n1\nQ2\nb\notvet\n1\n");
    ASSERT_EQ(choose1().code, 0);
    // On POSIX systems an open file stays readable after its name is gone, so Q2 can only come
    // from the file opened by the choice.
    ASSERT_EQ(::unlink("1.dat"), 0);
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.caption, "Q2");
    EXPECT_EQ(view.options, (Options{"b"}));

    files.write("02.dat", "1\nQ1\na\notvet\n1\n");
    ASSERT_EQ(choose2().code, 0);
    files.write("new.dat", "1\nOther\nx\notvet\n1\n");
    // rename() puts another file under the name, while the flow still holds the old one. The press
    // is graded by the old answer, 1.
    ASSERT_EQ(::rename("new.dat", "02.dat"), 0);
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.right, "1");
    EXPECT_EQ(view.grade, "5");
    // The next choice reads the file now under the name.
    ASSERT_EQ(choose2().code, 0);
    // In this layout the text after the count is the question. Nothing follows the 1 here, so the
    // caption is empty and "Other" becomes the first option.
    EXPECT_EQ(view.caption, "");
    EXPECT_EQ(view.options, (Options{"Other", "x"}));
}

TEST_F(QuizBadInputTest, FileWithoutReadPermissionIsDenied) {
    files.write("1.dat", "1\nQ\na\notvet\n1\n");
    ASSERT_EQ(::chmod("1.dat", 0), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(choose1().code, 5);
        expectUntouchedView();
        return;
    }
    // The superuser reads anything: the flow runs in a child as nobody.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct stat status;
        // The group is changed first, because after setuid() the process may no longer change it.
        // stat() needs no read permission on the file itself, only a way through the folders;
        // where that is closed, status 77 makes the parent skip the test.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::stat("1.dat", &status) != 0)
            ::_exit(77);
        RecordingQuizView childView;
        QuizFlow childFlow(childView);
        // The child reports by its exit status: 5 for the expected refusal, 100 for a wrong
        // message or a changed view, 0 if nothing was raised. _exit() keeps it from running the
        // exit handlers it inherited from the test program.
        try {
            childFlow.chooseInformatics();
        } catch (const EInOutError &error) {
            const bool untouched = childView.button == cp1251("СТАРТ") && childView.options.empty();
            ::_exit(untouched && error.message() == "File access denied" ? error.code() : 100);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot read the test folder as an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 5);
}

TEST_F(QuizBadInputTest, OddBytesAreShownAsTheyAre) {
    struct Case {
        const char *name;
        std::string content;
        int code;
        std::string caption;
        std::vector<QString> options; // decoded, as the window shows them
    };
    // Built by length, since a string made from a literal would end at the first NUL.
    const std::string nul(1, '\0');
    // Byte 0x98 has no character in Windows-1251 and is decoded as U+FFFD. A BOM stands where the
    // count should begin, so reading the number fails with 106. Without line feeds the whole text
    // is the count's line, and no question is left. Ctrl-Z hides the rest of its line, yet the
    // option on the next line is shown. Keep the UTF-8 row third: cases[2] is used again below.
    const Case cases[] = {
        {"NUL bytes",
         nul + nul + "1\nQ" + nul + "\na" + nul + "b\notvet\n1\n",
         0,
         "Q" + nul,
         {QString("a") + QChar(0) + "b"}},
        {"byte 0x98", "1\n\x98\n\x98x\notvet\n1\n", 0, "\x98", {QString(QChar(0xFFFD)) + "x"}},
        {"UTF-8 without BOM",
         "1\n\xd0\x92\xd0\xbe\xd0\xbf\xd1\x80\xd0\xbe\xd1\x81\nok\notvet\n1\n",
         0,
         "\xd0\x92\xd0\xbe\xd0\xbf\xd1\x80\xd0\xbe\xd1\x81",
         {"ok"}},
        {"UTF-8 with BOM",
         "\xef\xbb\xbf"
         "1\nQ\na\notvet\n1\n",
         106,
         cp1251("Отметьте верный ответ"),
         {}},
        {"lone CRs", "1\rQ\ra\rotvet\r1\r", 0, "", {}},
        {"Ctrl-Z in a question", "1\nQ\x1a junk\na\x1a\notvet\n1\n", 0, "Q", {"a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files.write("1.dat", c.content);
        RecordingQuizView freshView;
        QuizFlow freshFlow(freshView);
        EXPECT_EQ(run([&] { freshFlow.chooseInformatics(); }).code, c.code);
        EXPECT_EQ(freshView.caption, c.caption);
        std::vector<QString> shown;
        for (const std::string &option : freshView.options)
            shown.push_back(decodeCp1251(option));
        EXPECT_EQ(shown, c.options);
    }
    // A UTF-8 file shows its Windows-1251 reading.
    files.write("1.dat", cases[2].content);
    ASSERT_EQ(choose1().code, 0);
    // Each Cyrillic letter takes two bytes in UTF-8, so the six letters of the word are shown as
    // twelve.
    EXPECT_EQ(decodeCp1251(view.caption), QString::fromUtf8("Р’РѕРїСЂРѕСЃ"));
    // In "02.dat" lone CRs make the first line one question text.
    files.write("02.dat", "1\rQ\ra\rotvet\r1\r");
    ASSERT_EQ(choose2().code, 0);
    // The count takes the 1 and the CRs are dropped, so Q, a, otvet and 1 run together.
    EXPECT_EQ(view.caption, "Qaotvet1");
    EXPECT_TRUE(view.options.empty());
}

TEST_F(QuizBadInputTest, HugeCountWithFewBlocksKeepsAsking) {
    files.write("1.dat", "2147483647\nQ1\na\notvet\n1\nQ2\nb\notvet\n1\n\x1a");
    ASSERT_EQ(choose1().code, 0);
    for (int i = 0; i < 5; ++i) {
        view.selected = 0;
        ASSERT_EQ(press().code, 0);
    }
    EXPECT_EQ(view.button, cp1251("Дальше  >>"));
    EXPECT_EQ(view.caption, "");
    EXPECT_TRUE(view.options.empty());
    EXPECT_EQ(view.right, "2");
    EXPECT_EQ(view.wrong, "0");
    // Numbering starts at 1 and five presses went by. The first two were right; those on the empty
    // questions past the end counted neither as right nor as wrong.
    EXPECT_EQ(flow.state().QuestionNumber, 6);
}

TEST_F(QuizBadInputTest, NegativeCountGoesStraightToTheResults) {
    files.write("1.dat", "-5\nQ1\na\notvet\n1\nQ2\nb\notvet\n1\n");
    ASSERT_EQ(choose1().code, 0);
    EXPECT_EQ(view.caption, "Q1");
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    // The wrong answers are the count less the right ones: -5 - 1 = -6.
    expectResults("1", "-6", 0, "2");
}

TEST_F(QuizBadInputTest, HundredThousandOptionsAreAllShown) {
    std::string content = "1\nMany\n";
    for (int i = 1; i <= 100000; ++i)
        content += "option " + std::to_string(i) + "\n";
    files.write("1.dat", content + "otvet\n100000\n");
    ASSERT_EQ(choose1().code, 0);
    ASSERT_EQ(view.options.size(), 100000u);
    EXPECT_EQ(view.options.front(), "option 1");
    EXPECT_EQ(view.options.back(), "option 100000");
    // The selection counts from 0 and the answer in the file from 1, so 99999 matches "100000".
    view.selected = 99999;
    ASSERT_EQ(press().code, 0);
    expectResults("1", "0", 100, "5");
}

TEST_F(QuizBadInputTest, MegabyteAnswerLineNeverMatches) {
    // 1048576 digits, each a 1. The answer is compared as a whole line, so option 1 does not match
    // it although the line begins with "1".
    const std::string answer(1 << 20, '1');
    files.write("1.dat", "1\nQ\na\notvet\n" + answer + "\n");
    ASSERT_EQ(choose1().code, 0);
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(flow.state().AnswerText, answer);
    expectResults("0", "1", 0, "2");
}

} // namespace
