/*
 * Checks how QuizIni::read turns the text of a quiz.ini into settings or into findings with kind,
 * line and key. Most tests pass a text through readText, which writes it to a scratch folder and
 * reads it back; the others put a folder, a FIFO or nothing under the name. A file with no
 * findings is valid and its settings are compared, with keys left out keeping their defaults. A
 * faulty one must give exactly the one finding expected, so no fault is reported twice.
 */
#include "core/QuizIni.h"

#include "ScratchFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Kind = QuizIniFinding::Kind;

// The scratch folder ends with this call, so the result must hold its settings and findings
// without going back to the file.
QuizIni readText(const std::string &text) {
    ScratchFiles files;
    files.write("quiz.ini", text);
    return QuizIni::read("quiz.ini");
}

TEST(QuizIniTest, ReadsEveryKey) {
    // Mixes CR LF with LF and "=" with and without spaces around it. The value of results is in
    // quotes because it holds a comma.
    const QuizIni ini = readText("; a classroom test\r\n"
                                 "[test]\r\n"
                                 "ask_name = true\r\n"
                                 "results = \"../результаты, 7А\"\r\n"
                                 "shuffle_questions=true\n"
                                 "shuffle_options = false\n"
                                 "draw = 20\n"
                                 "time_limit = 0.5\n"
                                 "review = true\n"
                                 "attempts = 2\n");
    // The message is built only when the check fails, so findings()[0] is not touched while the
    // list is empty.
    ASSERT_TRUE(ini.isValid()) << int(ini.findings()[0].kind) << " " << ini.findings()[0].line;
    const ClassroomSettings &s = ini.settings();
    EXPECT_TRUE(s.askName);
    // The setting has lost its quotes, while asRead below keeps the value as it is written in the
    // file.
    EXPECT_EQ(s.results, "../результаты, 7А");
    EXPECT_TRUE(s.shuffleQuestions);
    EXPECT_FALSE(s.shuffleOptions);
    EXPECT_EQ(s.draw, 20);
    EXPECT_DOUBLE_EQ(s.timeLimitMinutes, 0.5);
    EXPECT_TRUE(s.review);
    EXPECT_FALSE(s.reviewAfterAll);
    EXPECT_EQ(s.attempts, 2);
    // One entry for each of the eight keys, in file order, so results, the second key, is at index
    // 1.
    ASSERT_EQ(s.asRead.size(), 8u);
    EXPECT_EQ(s.asRead[1],
              (std::pair<std::string, std::string>{"results", "\"../результаты, 7А\""}));
}

TEST(QuizIniTest, TheReviewComesAfterEachAttemptOrAfterTheLast) {
    // after_all sets both review and reviewAfterAll, and true sets only the first. Attempts is 0
    // when the key is missing, a value the file itself may not give, and 100 is the highest it
    // may.
    struct Case {
        const char *text;
        bool review, afterAll;
        std::int32_t attempts;
    };
    // clang-format off
    const Case cases[] = {
        //  text                                          review  after all  attempts
        {   "[test]\n",                                   false,  false,     0},
        {   "[test]\nreview = false\nattempts = 1\n",     false,  false,     1},
        {   "[test]\nreview = true\n",                    true,   false,     0},
        {   "[test]\nattempts = 3\nreview = after_all\n", true,   true,      3},
        {   "[test]\nattempts = 100\n",                   false,  false,     100},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        const QuizIni ini = readText(row.text);
        ASSERT_TRUE(ini.isValid());
        EXPECT_EQ(ini.settings().review, row.review);
        EXPECT_EQ(ini.settings().reviewAfterAll, row.afterAll);
        EXPECT_EQ(ini.settings().attempts, row.attempts);
    }
}

TEST(QuizIniTest, AnEmptyFileOrAnEmptySectionChangesNothing) {
    // The third text starts with a UTF-8 byte order mark, which must not keep the section line
    // from being recognized.
    for (const char *text : {"", "[test]\n", "\xEF\xBB\xBF[test]\n# nothing yet\n"}) {
        SCOPED_TRACE(text);
        const QuizIni ini = readText(text);
        EXPECT_TRUE(ini.isValid());
        EXPECT_FALSE(ini.settings().askName);
        // 0 is refused as a value of draw, so here it can only mean that the key was not given.
        EXPECT_EQ(ini.settings().draw, 0);
        EXPECT_TRUE(ini.settings().results.empty());
    }
}

TEST(QuizIniTest, NamesTheLineAndKeyOfWhatIsWrong) {
    // Where two kinds could fit, the rows fix which one wins: "0,5" is reported for its comma, not
    // as bad minutes. Section names and true are case-sensitive, and for [Test] the finding is on
    // the key's line, not the section's. A repeated key is reported where it comes the second
    // time. The key stays empty when the line has none to name or is not UTF-8.
    struct Case {
        const char *text;
        Kind kind;
        std::uint64_t line;
        const char *key;
    };
    // clang-format off
    const Case cases[] = {
        //  text                                         kind                    line  key
        {"[test]\nask_nmae = true\n",                    Kind::UnknownKey,        2,   "ask_nmae"},
        {"ask_name = true\n",                            Kind::OutsideSection,    1,   "ask_name"},
        {"[Test]\ndraw = 3\n",                           Kind::OutsideSection,    2,   "draw"},
        {"[test]\nreview = true\nreview = false\n",      Kind::RepeatedKey,       3,   "review"},
        {"[test]\nresults =\n",                          Kind::EmptyValue,        2,   "results"},
        {"[test]\nresults = \"\"\n",                     Kind::EmptyValue,        2,   "results"},
        {"[test]\nresults = a, b\n",                     Kind::CommaInValue,      2,   "results"},
        {"[test]\ntime_limit = 0,5\n",                   Kind::CommaInValue,      2,   "time_limit"},
        {"[test]\nask_name = yes\n",                     Kind::NotBoolean,        2,   "ask_name"},
        {"[test]\nshuffle_options = True\n",             Kind::NotBoolean,        2,   "shuffle_options"},
        {"[test]\n\ndraw = 0\n",                         Kind::NotWholeNumber,    3,   "draw"},
        {"[test]\ndraw = -3\n",                          Kind::NotWholeNumber,    2,   "draw"},
        {"[test]\ndraw = 2.5\n",                         Kind::NotWholeNumber,    2,   "draw"},
        {"[test]\ndraw = 99999999999999999999\n",        Kind::NotWholeNumber,    2,   "draw"},
        {"[test]\nattempts = 0\n",                      Kind::NotWholeNumber,    2,   "attempts"},
        {"[test]\nattempts = 101\n",                    Kind::NotWholeNumber,    2,   "attempts"},
        {"[test]\nreview = yes\n",                      Kind::NotReview,         2,   "review"},
        {"[test]\nreview = after_all\n",                Kind::ReviewNeedsAttempts, 2, "review"},
        {"[test]\ntime_limit = 0\n",                     Kind::NotMinutes,        2,   "time_limit"},
        {"[test]\ntime_limit = 1e3\n",                   Kind::NotMinutes,        2,   "time_limit"},
        {"[test]\ntime_limit = inf\n",                   Kind::NotMinutes,        2,   "time_limit"},
        {"[test]\ntime_limit = 1441\n",                  Kind::NotMinutes,        2,   "time_limit"},
        {"[test]\ntime_limit = 20 min\n",                Kind::NotMinutes,        2,   "time_limit"},
        {"[test]\nresults = @Variant(\\0\\0\\0\\x7f)\n", Kind::UnreadableValue,   2,   "results"},
        {"[test]\nask_name true\n",                      Kind::NotKeyValue,       2,   ""},
        {"[test]\n= true\n",                             Kind::NotKeyValue,       2,   ""},
        {"[test]\nresults = \xC0\xE1\n",                 Kind::NotUtf8,           2,   ""},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        const QuizIni ini = readText(row.text);
        // ASSERT rather than EXPECT, because the lines below index the first finding.
        ASSERT_EQ(ini.findings().size(), 1u);
        EXPECT_EQ(ini.findings()[0].kind, row.kind);
        EXPECT_EQ(ini.findings()[0].line, row.line);
        EXPECT_EQ(ini.findings()[0].key, row.key);
    }
}

TEST(QuizIniTest, AFileThatCannotBeReadSaysWhy) {
    {
        // The inner block ends the scratch folder before the reads below.
        ScratchFiles files;
        files.makeFolder("quiz.ini");
        const QuizIni folder = QuizIni::read("quiz.ini");
        ASSERT_EQ(folder.findings().size(), 1u);
        EXPECT_EQ(folder.findings()[0].kind, Kind::CannotRead);
        // The system's own text for the error is passed on as the detail.
        EXPECT_EQ(folder.findings()[0].detail, "Is a directory");
    }

    // A missing file is a finding as well, not an empty set of settings.
    const QuizIni missing = QuizIni::read("missing.ini");
    ASSERT_EQ(missing.findings().size(), 1u);
    EXPECT_EQ(missing.findings()[0].detail, "No such file or directory");

    // The line of semicolons is a comment and would be valid, so size is the only fault: the
    // section line and the last line end put the file 8 bytes over kMaxBytes.
    const QuizIni large = readText("[test]\n" + std::string(QuizIni::kMaxBytes, ';') + "\n");
    ASSERT_EQ(large.findings().size(), 1u);
    EXPECT_EQ(large.findings()[0].kind, Kind::TooLarge);
}

TEST(QuizIniTest, AFifoUnderTheNameIsRefusedWithoutWaiting) {
    ScratchFiles files;
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test instead of failing it.
    files.makeFifo("quiz.ini");
    const QuizIni ini = QuizIni::read("quiz.ini");
    ASSERT_EQ(ini.findings().size(), 1u);
    EXPECT_EQ(ini.findings()[0].kind, Kind::CannotRead);
}

} // namespace
