/*
 * Drives QuizFlow with question files written to a scratch folder and checks what reaches a
 * recording view and what stays in the flow's state. A test writes 1.dat or 02.dat, chooses the
 * subject to show the first question, then sets view.selected and presses once per question. A
 * press grades the current question against its answer line, then shows the next question or the
 * results. The flow reads its file forward line by line, so the place where one step stops decides
 * what the next one reads. The tests on damaged files trace exactly that.
 */
#include "QuizFlowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A question block: the question line, its options, "otvet" and the answer line.
std::string block(const std::string &question, const std::vector<std::string> &options,
                  const std::string &answer) {
    // block("Q1", {"o1", "o2"}, "1") gives "Q1\no1\no2\notvet\n1\n". The count line is not part of
    // it: the caller puts that in front of the first block.
    std::string text = question + "\n";
    for (const std::string &option : options)
        text += option + "\n";
    return text + "otvet\n" + answer + "\n";
}

using Options = std::vector<std::string>;

class QuizFlowTest : public QuizFlowFixture {
  protected:
    // A file of count questions, each with the options "a" and "b", option 1 right.
    void writeQuestions(const std::string &name, int count) {
        // Questions are numbered from q0, so the caption of the second one is "q1".
        std::string text = std::to_string(count) + "\n";
        for (int i = 0; i < count; ++i)
            text += block("q" + std::to_string(i), {"a", "b"}, "1");
        files.write(name, text);
    }
};

TEST_F(QuizFlowTest, RunsAQuizFromChoiceToGrade) {
    // Answer lines count options from 1 while view.selected counts from 0: selecting 2 answers
    // "3".
    files.write("1.dat",
                "2\n" + block("Q1", {"o1", "o2"}, "1") + block("Q2", {"p1", "p2", "p3"}, "3"));
    ASSERT_EQ(choose1().code, 0);
    EXPECT_EQ(view.caption, "Q1");
    EXPECT_EQ(view.options, (Options{"o1", "o2"}));
    EXPECT_EQ(view.button, cp1251("Далее>>"));
    EXPECT_EQ(flow.state().QuestionCount, 2);
    EXPECT_EQ(flow.state().QuestionNumber, 1);

    // Index 0 becomes the chosen number 1, which equals the answer line of Q1.
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.right, "1");
    // The first question and the later ones have different button texts, so this also shows that
    // the press went through the step for a next question.
    EXPECT_EQ(view.button, cp1251("Дальше  >>"));
    EXPECT_EQ(view.caption, "Q2");
    EXPECT_EQ(view.options, (Options{"p1", "p2", "p3"}));
    EXPECT_EQ(flow.state().ChosenNumber, 1);

    view.selected = 2;
    ASSERT_EQ(press().code, 0);
    // Both answers are right: 2 * 100 / 2 is 100 percent, and none of the 2 are wrong.
    expectResults("2", "0", 100, "5");
    EXPECT_EQ(flow.state().RightCount, 2);
    EXPECT_EQ(flow.state().AnswerText, "3");

    // Each further press repeats the results step on the next line (none here).
    ASSERT_EQ(press().code, 0);
    // Past the end of the file the answer is empty and matches no chosen number, so the count of
    // right answers stays 2.
    expectResults("2", "0", 100, "5");
}

// Pressing past questions leaves the flow as pressing them with the option
// each take() names selected: the same counts, texts and place in the file,
// the next question and the results the same; the view hears nothing of the
// questions passed. It stops where take() says 0, at the count, and before
// lines that do not lie whole in the buffer (the last, without its line end).
TEST_F(QuizFlowTest, PressingPastQuestionsLeavesWhatPressingThemLeaves) {
    // Answers right and wrong, CR LF and LF, a first option "otvet".
    const std::string text = "6\n" + block("q1", {"a", "b"}, "1") +
                             "q2\r\na\r\nb\r\nc\r\notvet\r\n3\r\n" +
                             block("q3", {"otvet", "b"}, "2") + block("q4", {"a", "b"}, "2") +
                             block("q5", {"a", "b", "c"}, "1") + block("q6", {"a", "b"}, "x");
    // Each take() below chooses option 2; the selection pressing uses is the same.
    struct Case {
        const char *name;
        // With 2, the calls numbered 0 and 1 accept and the third refuses, which leaves two
        // passes.
        int accepted; // how many take() calls say 2, the rest 0
        int passes;
    };
    // Six questions allow five passes, as the last question is reached but not passed, so 99
    // acceptances are more than can be used.
    const Case cases[] = {
        {"all it may", 99, 5}, // to the count: q2 to q6
        {"stopped by take", 2, 2},
        {"stopped at once", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flows of the previous round ended with its scope, so the file is written anew with
        // no flow of this test holding it.
        files.write("1.dat", text);
        RecordingQuizView passing, pressed;
        // This flow hides the fixture's member of the same name. Each of the two has its own view
        // and its own place in the file, so neither moves the other.
        QuizFlow flow(passing), reference(pressed);
        flow.chooseInformatics();
        reference.chooseInformatics();
        const std::string shownBefore = passing.caption;
        int calls = 0;
        std::vector<std::vector<std::string>> given;
        const std::int32_t passes =
            flow.pressPast([&](const std::string_view *lines, std::size_t n) {
                // The lines are copied into strings because the views need not stay valid once the
                // call returns.
                given.emplace_back(lines, lines + n);
                return calls++ < c.accepted ? 2 : 0;
            });
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(passing.caption, shownBefore);
        if (c.passes > 0) {
            // The lines given start with the answer to the question being passed, then hold the
            // whole next question up to its end line. The CR of the CR LF lines is gone.
            EXPECT_EQ(given[0], (std::vector<std::string>{"1", "q2", "a", "b", "c", "otvet"}));
        }
        if (c.passes > 1) {
            // The first "otvet" is an option of q3, because the line right after a question is not
            // taken as its end.
            EXPECT_EQ(given[1], (std::vector<std::string>{"3", "q3", "otvet", "b", "otvet"}));
        }
        // The view's selection goes with its options: made again for each press.
        for (int i = 0; i < passes; ++i) {
            // Index 1 is option 2, the number take() returns.
            pressed.selected = 1;
            reference.pressMainButton();
        }
        // Captures by reference, so every call compares the two flows as they stand at that
        // moment. Line number and position together show that the reading places agree, not just
        // the texts.
        const auto same = [&] {
            EXPECT_EQ(flow.state().QuestionNumber, reference.state().QuestionNumber);
            EXPECT_EQ(flow.state().ChosenNumber, reference.state().ChosenNumber);
            EXPECT_EQ(flow.state().AnswerText, reference.state().AnswerText);
            EXPECT_EQ(flow.state().LineText, reference.state().LineText);
            EXPECT_EQ(flow.questionFile().lineNumber(), reference.questionFile().lineNumber());
            EXPECT_EQ(flow.questionFile().position(), reference.questionFile().position());
        };
        same();
        // After five passes option 2 has matched the answers of q3 and q4, so both views must show
        // 2.
        EXPECT_EQ(passing.right, pressed.right);
        // Then on to the results by pressing, both alike.
        while (!reference.isOver()) {
            // Five passes leave one press to the results, two leave four, and none leaves six. The
            // answer "x" of q6 equals no number, so that last press is graded wrong.
            passing.selected = 1;
            pressed.selected = 1;
            flow.pressMainButton();
            reference.pressMainButton();
            same();
            EXPECT_EQ(passing.caption, pressed.caption);
            EXPECT_EQ(passing.options, pressed.options);
            EXPECT_EQ(passing.right, pressed.right);
        }
        EXPECT_TRUE(flow.isOver());
        EXPECT_EQ(flow.state().RightCount, reference.state().RightCount);
        EXPECT_EQ(passing.wrong, pressed.wrong);
        EXPECT_EQ(passing.grade, pressed.grade);
    }
}

TEST_F(QuizFlowTest, RussianFileTakesTheRestOfTheCountLineAsQuestion) {
    // The number ends at the space, and the question is what follows it, so the caption keeps that
    // space.
    files.write("02.dat", "1 Первый?\nда\nнет\notvet\n2\n");
    ASSERT_EQ(choose2().code, 0);
    EXPECT_EQ(view.caption, " Первый?");
    // Texts from the file reach the view with their bytes unchanged, here UTF-8, while the button
    // texts are in code page 1251.
    EXPECT_EQ(view.options, (Options{"да", "нет"}));
    EXPECT_EQ(view.button, cp1251("Далее >>"));

    // With nothing after the count the question is empty, and the line "Q" moves down to become
    // the first option. In 1.dat the same content would give the caption "Q".
    files.write("02.dat", "1\nQ\nA\notvet\n1\n");
    ASSERT_EQ(choose2().code, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_EQ(view.options, (Options{"Q", "A"}));
}

TEST_F(QuizFlowTest, GradesByThePercentOfRightAnswers) {
    // The rows stand on both sides of each grade bound: 49 and 50, 73 and 74, 89 and 90. The
    // percentage is cut, not rounded: 2 of 3 is 200 / 3, shown as 66.
    struct Case {
        int count, right;
        const char *wrong;
        std::int64_t percent;
        const char *grade;
    };
    // clang-format off
    const Case cases[] = {
        // count right wrong  percent grade
        {  3,    2,    "1",   66,     "3" },
        {  4,    3,    "1",   75,     "4" },
        {  10,   4,    "6",   40,     "2" },
        {  10,   5,    "5",   50,     "3" },
        {  10,   7,    "3",   70,     "3" },
        {  10,   8,    "2",   80,     "4" },
        {  10,   9,    "1",   90,     "5" },
        {  10,   10,   "0",   100,    "5" },
        {  100,  49,   "51",  49,     "2" },
        {  100,  73,   "27",  73,     "3" },
        {  100,  74,   "26",  74,     "4" },
        {  100,  89,   "11",  89,     "4" },
        {  1,    0,    "1",   0,      "2" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " of " + std::to_string(c.count));
        writeQuestions("1.dat", c.count);
        ASSERT_EQ(choose1().code, 0);
        for (int i = 0; i < c.count; ++i) {
            // The first c.right answers pick option 1, the right one. The others alternate between
            // no selection at even i and option 2 at odd i, so both ways of being wrong are
            // counted.
            view.selected = i < c.right ? 0 : (i % 2 == 0 ? -1 : 1);
            ASSERT_EQ(press().code, 0);
        }
        expectResults(std::to_string(c.right), c.wrong, c.percent, c.grade);
    }
}

TEST_F(QuizFlowTest, AnswerLineMatchesOnlyTheExactNumber) {
    // The chosen number is compared with the line as text, so a space, a leading zero or a plus
    // sign makes it differ. No selection is -1 + 1 = 0, which is why the line "0" counts as right
    // without one and the empty line does not.
    struct Case {
        const char *answer;
        int selected;
        const char *right;
    };
    // clang-format off
    const Case cases[] = {
        // answer  selected right
        {  "2",    1,       "1" },
        {  "2",    0,       "0" },
        {  " 2",   1,       "0" },
        {  "2 ",   1,       "0" },
        {  "02",   1,       "0" },
        {  "+2",   1,       "0" },
        {  "0",    -1,      "1" },
        {  "",     -1,      "0" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("answer '") + c.answer + "'");
        files.write("1.dat", "1\n" + block("Q", {"a", "b"}, c.answer));
        ASSERT_EQ(choose1().code, 0);
        view.selected = c.selected;
        ASSERT_EQ(press().code, 0);
        EXPECT_EQ(view.right, c.right);
        EXPECT_EQ(flow.state().ChosenNumber, c.selected + 1);
    }
}

TEST_F(QuizFlowTest, SubjectChoiceStartsAFreshQuiz) {
    writeQuestions("1.dat", 2);
    writeQuestions("02.dat", 2);
    ASSERT_EQ(choose1().code, 0);
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    // Selected again because the selection does not outlast the options it was made in.
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.right, "2");
    EXPECT_EQ(view.grade, "5");

    // The first quiz is finished by now, so its number, counts and grade must all be cleared by
    // the choice of the other subject.
    ASSERT_EQ(choose2().code, 0);
    EXPECT_EQ(flow.state().QuestionNumber, 1);
    EXPECT_EQ(view.right, "0");
    EXPECT_EQ(view.wrong, "0");
    EXPECT_EQ(view.grade, "");
    // No selection gives the number 0, which differs from the answer "1" both times: 2 wrong of 2,
    // grade 2.
    view.selected = -1;
    ASSERT_EQ(press().code, 0);
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.wrong, "2");
    EXPECT_EQ(view.grade, "2");
}

TEST_F(QuizFlowTest, PressBeforeAnySubjectFailsWith6AndTheQuizStillCountsRight) {
    // With the count at 0 the press raises the number to 1 and is already past the count. The
    // results step sets its button text before it reads, and the reading raises 6.
    EXPECT_EQ(press().code, 6);
    EXPECT_EQ(flow.state().QuestionNumber, 1);
    EXPECT_EQ(view.button, cp1251("ВСЕ!"));
    EXPECT_EQ(view.right, "0");
    EXPECT_EQ(view.wrong, "0");

    writeQuestions("1.dat", 2);
    ASSERT_EQ(choose1().code, 0);
    // The choice sets the number to 1 again. Had it gone on from the failed press to 2, the next
    // press would pass the count of 2 and show the results.
    EXPECT_EQ(flow.state().QuestionNumber, 1);
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.caption, "q1") << "the second question is shown, not the results";
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.wrong, "2");
}

TEST_F(QuizFlowTest, FailedOpenChangesNothingThenPressGives104) {
    writeQuestions("02.dat", 3);
    ASSERT_EQ(choose2().code, 0);
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    // Copies, because the view and the state are compared with them after further calls have had
    // the chance to change both.
    const RecordingQuizView before = view;
    const QuizFlow::State state = flow.state();

    // No 1.dat has been written yet, so the open fails with 2, file not found. The quiz on screen
    // stays, but its file is no longer open for the next press.
    EXPECT_EQ(choose1().code, 2);
    EXPECT_EQ(view.caption, before.caption);
    EXPECT_EQ(view.options, before.options);
    EXPECT_EQ(view.button, before.button);
    EXPECT_EQ(view.right, before.right);
    EXPECT_EQ(flow.state().QuestionNumber, state.QuestionNumber);
    EXPECT_EQ(flow.state().QuestionCount, state.QuestionCount);

    // The press stops at its reading step: after the number, before the caption.
    EXPECT_EQ(press().code, 104);
    // The number goes from 2 to 3, still within the count of 3. The next press makes it 4 and so
    // takes the results step.
    EXPECT_EQ(flow.state().QuestionNumber, state.QuestionNumber + 1);
    EXPECT_EQ(view.button, before.button);
    EXPECT_EQ(view.caption, before.caption);

    // Past the count the results step has set its caption first.
    EXPECT_EQ(press().code, 104);
    EXPECT_EQ(view.button, cp1251("ВСЕ!"));
    EXPECT_EQ(view.right, before.right);

    // Once the file is there, the press reads it from its first line.
    files.write("1.dat", "0\n");
    EXPECT_EQ(press().code, 0);
    // A press does not read a count, so the line "0" that would be the count is taken as the
    // answer.
    EXPECT_EQ(flow.state().AnswerText, "0");
}

TEST_F(QuizFlowTest, BadCountLeavesCountZeroAndTheFileAfterTheToken) {
    writeQuestions("1.dat", 3);
    ASSERT_EQ(choose1().code, 0);
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    const RecordingQuizView before = view;

    files.write("1.dat", "ten questions\nline two\nline three\n");
    EXPECT_EQ(choose1().code, 106);
    EXPECT_EQ(flow.state().QuestionCount, 0);
    // Still the number from the quiz before: it is set back only once a count has been read.
    EXPECT_EQ(flow.state().QuestionNumber, 2);
    EXPECT_EQ(view.caption, before.caption);
    EXPECT_EQ(view.options, before.options);
    EXPECT_EQ(view.button, before.button);
    EXPECT_EQ(view.right, "1");

    // The next press is past the count 0 and reads line 2 as its answer line.
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(flow.state().AnswerText, "line two");
    // The right answer of the first quiz is still counted: 0 - 1 gives -1 wrong, and a count of 0
    // gives 0 percent.
    expectResults("1", "-1", 0, "2");

    // In "02.dat" the rest of line 1 is that answer line.
    files.write("02.dat", "7x rest\nnext\n");
    // The token "7x" ends at the space, which stays in the file and leads the answer text " rest".
    EXPECT_EQ(choose2().code, 106);
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(flow.state().AnswerText, " rest");
}

TEST_F(QuizFlowTest, OptionLoopStopsAtTheEndOfTheFile) {
    struct Case {
        const char *name;
        std::string content;
        std::string caption;
        Options options;
    };
    // The end line must be exactly "otvet": a trailing space or tab or a capital letter makes it
    // an option. Right after the question even the exact word is an option, so that case runs on
    // to the next "otvet". Ctrl-Z cuts its own line to "a", and reading goes on with the line
    // after it.
    const Case cases[] = {
        {"no end line", "1\nQ\na\nb", "Q", {"a", "b"}},
        {"question only", "1\nQ\n", "Q", {}},
        {"nothing", "1\n", "", {}},
        {"otvet right after the question",
         "1\nQ\notvet\n1\nnext\notvet\n2\n",
         "Q",
         {"otvet", "1", "next"}},
        {"end lines that are not",
         "1\nQ\notvet \notvet\t\nOtvet\notvet\n1\n",
         "Q",
         {"otvet ", "otvet\t", "Otvet"}},
        {"Ctrl-Z is not the end",
         "1\nQ\na\x1a"
         "b\nc\notvet\n",
         "Q",
         {"a", "c"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files.write("1.dat", c.content);
        ASSERT_EQ(choose1().code, 0);
        EXPECT_EQ(view.caption, c.caption);
        EXPECT_EQ(view.options, c.options);
    }
}

TEST_F(QuizFlowTest, CountBeyondTheBlocksShowsEmptyQuestions) {
    // Promises three questions and holds one, so the file ends while two are still to be shown.
    files.write("1.dat", "3\n" + block("Q", {"a"}, "1"));
    ASSERT_EQ(choose1().code, 0);
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_TRUE(view.options.empty());
    EXPECT_EQ(view.button, cp1251("Дальше  >>"));
    ASSERT_EQ(press().code, 0);
    ASSERT_EQ(press().code, 0);
    // 1 of 3 right is 100 / 3, cut to 33, and 3 - 1 leaves 2 wrong.
    expectResults("1", "2", 33, "2");
}

TEST_F(QuizFlowTest, CountsAtTheEdgesNeitherDivideByZeroNorOverflow) {
    // Wrong is the count minus the right answers: -2147483648 - 1 is -2147483649, which does not
    // fit in 32 bits. For a count of 0 or less the percentage is 0 and is not divided out: -5
    // would otherwise give -20.
    struct Case {
        const char *count;
        const char *wrong;
        std::int64_t percent;
        const char *grade;
    };
    // One question, answered right, then the results.
    // clang-format off
    const Case cases[] = {
        // count          wrong          percent grade
        {  "0",           "-1",          0,      "2" },
        {  "-5",          "-6",          0,      "2" },
        {  "-2147483648", "-2147483649", 0,      "2" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("count ") + c.count);
        files.write("1.dat", std::string(c.count) + "\n" + block("Q", {"a"}, "1"));
        ASSERT_EQ(choose1().code, 0);
        view.selected = 0;
        // Question number 2 is beyond each of these counts, so the first press already shows the
        // results.
        ASSERT_EQ(press().code, 0);
        expectResults("1", c.wrong, c.percent, c.grade);
    }
}

TEST_F(QuizFlowTest, AnswersAfterTheLastQuestionCanPassTheCount) {
    // Each press in Finished grades one more line; "0" matches no selection.
    files.write("1.dat", "1\nQ\na\notvet\n0\n0\n0\n");
    ASSERT_EQ(choose1().code, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(press().code, 0);
    // 3 right against a count of 1 gives 1 - 3 = -2 wrong and 300 percent, which is not capped.
    expectResults("3", "-2", 300, "5");
}

TEST_F(QuizFlowTest, CtrlZBeforeTheCountGivesZeroAndAnEmptyQuestion) {
    // The literal is split because the hex escape would otherwise take in the 5 that follows.
    files.write("1.dat", "\x1a"
                         "5 rest\nA\nB\notvet\n");
    ASSERT_EQ(choose1().code, 0);
    EXPECT_EQ(flow.state().QuestionCount, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_EQ(view.options, (Options{"A", "B"}));

    files.write("02.dat", "\x1a"
                          "5 rest\nA\notvet\n");
    ASSERT_EQ(choose2().code, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_EQ(view.options, (Options{"A"}));
}

TEST_F(QuizFlowTest, TokenCutAt32BytesLeavesItsRestAsTheFirstQuestion) {
    // 31 zeros and the 2 fill the 32 bytes, so the token is the number 2. Uncut, it would run on
    // into "2rest" and not be a number.
    files.write("02.dat", std::string(31, '0') + "2rest of it\nA\notvet\n");
    ASSERT_EQ(choose2().code, 0);
    EXPECT_EQ(flow.state().QuestionCount, 2);
    EXPECT_EQ(view.caption, "rest of it");
}

TEST_F(QuizFlowTest, FileIsHeldUntilTheFlowEnds) {
    writeQuestions("1.dat", 1);
    // Held by pointer so that the test can end the flow while it goes on itself.
    auto owned = std::make_unique<QuizFlow>(view);
    owned->chooseInformatics();
    // A lock by flock belongs to the open file, not to the process, so a second open here
    // conflicts with the flow's as another program's would.
    const int other = ::open("1.dat", O_RDONLY | O_CLOEXEC);
    // LOCK_NB makes the call fail at once; without it the test would wait for a lock that only its
    // own later line releases.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    owned.reset();
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

} // namespace
