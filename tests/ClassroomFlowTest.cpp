/*
 * Runs a quiz from question file to grade and checks what is kept of the attempt afterwards. The
 * flow tests write a question file, hand the flow an order with a fixed seed, then set
 * view.selected and call press() in turn, reading the outcome from the view and from
 * askedQuestions(). AttemptRecord turns that state into JSON, which ResultFile and ResultsReview
 * read back. The remaining tests hash, write, count and recover attempts with real files under
 * relative names, so they depend on the working directory. Some also change the umask or
 * XDG_DATA_HOME, which belong to the whole process, and put back or unset them afterwards.
 */
#include "QuizFlowFixture.h"
#include "ScratchFiles.h"
#include "core/AttemptJournal.h"
#include "core/AttemptRecord.h"
#include "core/AttemptTally.h"
#include "core/QuestionOrder.h"
#include "core/ResultFile.h"
#include "core/ResultFolder.h"
#include "results/ResultsReview.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Options = std::vector<std::string>;

// The names in folder, sorted.
std::vector<std::string> namesIn(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no fixed order, so the lists compared in the tests need
    // this sort. It goes by bytes: "attempt-2.json" comes before "attempt.json" because '-' is
    // less than '.'.
    std::sort(names.begin(), names.end());
    return names;
}

// Question i ("qI") has options "qI-1" to "qI-4"; the right one is (i % 4) + 1.
std::string bank(int questions) {
    std::string text = std::to_string(questions) + "\n";
    for (int i = 1; i <= questions; ++i) {
        text += "q" + std::to_string(i) + "\n";
        for (int o = 1; o <= 4; ++o)
            text += "q" + std::to_string(i) + "-" + std::to_string(o) + "\n";
        // The "otvet" line ends the options, so the file never states how many a question has. The
        // number after it counts from 1: question 3 gets 3 % 4 + 1 = 4, so "q3-4" is right.
        text += "otvet\n" + std::to_string(i % 4 + 1) + "\n";
    }
    return text;
}

// The place where the view shows option text.
int placeOf(const Options &options, const std::string &text) {
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] == text)
            return int(i);
    // No index can be -1, so a caller can tell a missing text from the first place, which is 0.
    return -1;
}

// Adds a chosen question order to the fixture's flow. The flow is handed the order's address, so
// each test keeps its QuestionOrder in a local variable that lives through the presses made with
// it.
class ClassroomFlowTest : public QuizFlowFixture {
  protected:
    // Sets the order before the test is chosen, so that the questions are laid out by it from the
    // first one shown. Returns what the choice raised; code 0 means that the test has begun.
    Raised chooseIn(const QuestionOrder &order) {
        flow.useOrder(&order);
        return choose1();
    }
};

// Tries a thousand seeds, each picking three of the five questions and shuffling their options.
// Even seeds answer all three right and odd seeds all three wrong, so a mistake in mapping a shown
// place back to the file's option would change the counts or the grade.
TEST_F(ClassroomFlowTest, TheRightOptionGradesRightWhereverItIsShown) {
    files.write("1.dat", bank(5));
    for (std::uint64_t seed = 0; seed < 1000; ++seed) {
        const QuestionOrder order({true, true, 3}, seed);
        ASSERT_EQ(chooseIn(order).code, 0);
        for (int asked = 0; asked < 3; ++asked) {
            // The caption is the question's text, such as "q4", so dropping its first letter gives
            // the number in the file. For 4 the right option is 4 % 4 + 1 = 1, with the text
            // "q4-1", wherever the shuffle put it.
            const int number = std::stoi(view.caption.substr(1));
            const std::string right = view.caption + "-" + std::to_string(number % 4 + 1);
            // Right on even seeds, the option after it (wrong) on odd ones.
            const int place = placeOf(view.options, right);
            // This must come before the choice below: a place of -1 would become (-1 + 1) % 4 = 0
            // on odd seeds and pass for a real option.
            ASSERT_GE(place, 0);
            // The modulo wraps the last place to the first: with the right option at place 3, an
            // odd seed selects place 0. With four options the neighbour is never the right one.
            view.selected = seed % 2 == 0 ? place : (place + 1) % 4;
            ASSERT_EQ(press().code, 0);
        }
        ASSERT_TRUE(flow.isOver());
        EXPECT_EQ(view.right, seed % 2 == 0 ? "3" : "0");
        EXPECT_EQ(view.wrong, seed % 2 == 0 ? "0" : "3");
        EXPECT_EQ(view.grade, seed % 2 == 0 ? "5" : "2");
    }
}

// Each shown option is the file's option that its number names, and each
// question's text goes with its options: for questions of few options and of
// many, shuffled.
TEST_F(ClassroomFlowTest, ShuffledOptionsKeepTheirTextsAndNumbers) {
    // Indexed by the question's number in the file less one, since the questions are asked in
    // shuffled order. Question 3 has 17 options, for instance.
    const int counts[] = {2, 16, 17, 40, 3};
    std::string file = std::to_string(std::size(counts)) + "\n";
    for (std::size_t q = 0; q < std::size(counts); ++q) {
        file += "Q" + std::to_string(q + 1) + "\n";
        for (int o = 1; o <= counts[q]; ++o)
            file += "Q" + std::to_string(q + 1) + "-" + std::to_string(o) + "\n";
        file += "otvet\n1\n";
    }
    files.write("1.dat", file);
    // The 0 sets no limit: all five questions are asked, as the size check below requires, while
    // the 3 in the test above cut five questions to three.
    const QuestionOrder order({true, true, 0}, 7);
    ASSERT_EQ(chooseIn(order).code, 0);
    const auto &asked = flow.askedQuestions();
    ASSERT_EQ(asked.size(), std::size(counts));
    for (const auto &question : asked) {
        SCOPED_TRACE(question.text);
        EXPECT_EQ(question.text, "Q" + std::to_string(question.number));
        ASSERT_EQ(question.options.size(), std::size_t(counts[question.number - 1]));
        ASSERT_EQ(question.order.size(), question.options.size());
        // order[i] is the file's number, from 1, of the option shown at place i. If order begins
        // 3, 1, the first two texts shown for question 5 must be "Q5-3" and "Q5-1".
        for (std::size_t i = 0; i < question.options.size(); ++i)
            EXPECT_EQ(question.options[i], question.text + "-" + std::to_string(question.order[i]));
        // The answer keeps the file's numbering after the shuffle, so it must be compared with
        // numbers from order and not with places on the screen.
        EXPECT_EQ(question.answerText, "1");
    }
}

// Without shuffling, places and file numbers differ only by one, which makes the two ways of
// counting easy to check: view.selected counts places from 0, while chosen, order and
// rightOption() count from 1.
TEST_F(ClassroomFlowTest, KeepsWhatWasAskedAndChosenByTheFileNumbers) {
    files.write("1.dat", "2\nQ1\na\nb\notvet\n2\nQ2\nc\nd\ne\notvet\n3\n");
    const QuestionOrder order({false, false, 0}, 1);
    ASSERT_EQ(chooseIn(order).code, 0);
    EXPECT_EQ(view.caption, "Q1");
    EXPECT_EQ(view.options, (Options{"a", "b"}));
    EXPECT_EQ(flow.shownQuestionNumber(), 1);
    // Place 1 is option 2, "b", the right one for Q1. The later selection of place 0 in Q2 is
    // option 1 where 3 is right, so the attempt ends with one right, one wrong, 50 percent and
    // grade 3.
    view.selected = 1;
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.button, cp1251("Дальше  >>"));
    EXPECT_EQ(flow.shownQuestionNumber(), 2);
    view.selected = 0;
    ASSERT_EQ(press().code, 0);
    expectResults("1", "1", 50, "3");
    // No question is shown once the attempt is over, and 0 says so, as the file's numbers start at
    // 1.
    EXPECT_EQ(flow.shownQuestionNumber(), 0);

    const auto &asked = flow.askedQuestions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].number, 2);
    EXPECT_EQ(asked[1].order, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(asked[1].chosen, 1);
    EXPECT_EQ(asked[1].rightOption(), 3);
    EXPECT_FALSE(asked[1].right);
    EXPECT_TRUE(asked[0].right);
    // A press after the end changes nothing.
    ASSERT_EQ(press().code, 0);
    EXPECT_EQ(view.right, "1");
    EXPECT_EQ(view.wrong, "1");
}

TEST_F(ClassroomFlowTest, EndingEarlyCountsTheQuestionsNotAnsweredAsWrong) {
    files.write("1.dat", bank(4));
    const QuestionOrder order({false, false, 0}, 1);
    ASSERT_EQ(chooseIn(order).code, 0);
    view.selected = 1; // question 1's right option is 2
    ASSERT_EQ(press().code, 0);
    // One right answer out of four gives 25 percent and grade 2. The three questions not answered
    // are added to the wrong count, yet their answered flag stays false, so they can still be told
    // from questions answered wrongly.
    flow.endEarly();
    expectResults("1", "3", 25, "2");
    EXPECT_FALSE(flow.askedQuestions()[2].answered);
}

TEST_F(ClassroomFlowTest, AskesNoMoreThanTheFileHoldsAndShowsAnErrorOfTheFileFirst) {
    // The first line promises a million questions but only two follow. The number asked, and
    // QuestionCount with it, come from what the file holds.
    files.write("1.dat", "1000000\nQ1\na\notvet\n1\nQ2\nb\notvet\n1\n");
    const QuestionOrder order({false, false, 0}, 1);
    ASSERT_EQ(chooseIn(order).code, 0);
    EXPECT_EQ(flow.askedQuestions().size(), 2u);
    EXPECT_EQ(flow.state().QuestionCount, 2);

    // A first line that is not a number makes the choice itself raise code 106, before any
    // question is asked.
    files.write("1.dat", "x\nQ1\na\notvet\n1\n");
    EXPECT_EQ(chooseIn(order).code, 106);
}

TEST_F(ClassroomFlowTest, TheRecordHoldsEveryFieldAndItsCountsAddUp) {
    // The escaped bytes are the second question's text in the file's one-byte encoding. The record
    // must hold it as Unicode, which the comparison with "Вопрос" near the end checks.
    files.write("1.dat", "2\nQ1\na\nb\notvet\n2\n\xC2\xEE\xEF\xF0\xEE\xF1\nc\nd\notvet\n1\n");
    const QuestionOrder order({false, true, 0}, 5);
    ASSERT_EQ(chooseIn(order).code, 0);
    // The questions keep their order here but the options are shuffled, so "b" has to be looked up
    // by its text. Its file number stays 2, and that is what the record gives as chosen.
    view.selected = placeOf(view.options, "b");
    ASSERT_EQ(press().code, 0);

    AttemptRecord record;
    record.student = QString::fromUtf8("Иванов Иван");
    record.className = QStringLiteral("7A");
    record.started = QDateTime(QDate(2026, 12, 25), QTime(9, 45, 0), Qt::OffsetFromUTC, 3 * 3600);
    record.ended = record.started.addSecs(60);
    record.end = AttemptRecord::End::Closed;
    record.host = QStringLiteral("pc-12");
    // The largest 64-bit value. A JSON number read as a double could not hold it exactly, so the
    // record writes the seed as a string, and the check below compares strings.
    record.seed = 18446744073709551615ull;
    record.settings = {{"shuffle_options", "true"}};
    // Reads the flow as it stands now, with one question answered and the second still on the
    // screen. Later presses need another call to get into the record.
    record.takeAttempt(flow);
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(record.json())).object();

    EXPECT_EQ(json["student"].toString(), QString::fromUtf8("Иванов Иван"));
    EXPECT_EQ(json["started"].toString(), QStringLiteral("2026-12-25T09:45:00+03:00"));
    EXPECT_EQ(json["end"].toString(), QStringLiteral("closed"));
    EXPECT_EQ(json["seed"].toString(), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(json["settings"].toObject()["shuffle_options"].toString(), QStringLiteral("true"));
    // Closed mid-test: the one question answered, and no grade, as the window shows none.
    EXPECT_EQ(json["right"].toInt(), 1);
    // The second question is shown but not answered, and counts as wrong only once the attempt is
    // over.
    EXPECT_EQ(json["wrong"].toInt(), 0);
    EXPECT_EQ(json["grade"].toString(), QString());
    const QJsonArray questions = json["questions"].toArray();
    ASSERT_EQ(questions.size(), 1);
    const QJsonObject first = questions[0].toObject();
    EXPECT_EQ(first["number"].toInt(), 1);
    EXPECT_EQ(first["chosen"].toInt(), 2);
    EXPECT_EQ(first["right_option"].toInt(), 2);
    EXPECT_TRUE(first["right"].toBool());
    const QJsonArray shown = first["options"].toArray();
    const QJsonArray numbers = first["order"].toArray();
    ASSERT_EQ(shown.size(), 2);
    // Each text must match the number at the same index in "order", whichever way the two options
    // were shuffled.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(shown[i].toString(), numbers[i].toInt() == 1 ? "a" : "b");

    // Over, the time up: every question, the one not answered as null.
    flow.endEarly();
    record.end = AttemptRecord::End::Time;
    // The second call replaces what the first one took: the list grows from one question to two,
    // and the counts become one right and one wrong, which is 50 percent and grade 3.
    record.takeAttempt(flow);
    const QJsonObject over =
        QJsonDocument::fromJson(QByteArray::fromStdString(record.json())).object();
    EXPECT_EQ(over["wrong"].toInt(), 1);
    EXPECT_EQ(over["grade"].toString(), QStringLiteral("3"));
    const QJsonObject second = over["questions"].toArray()[1].toObject();
    EXPECT_EQ(second["text"].toString(), QString::fromUtf8("Вопрос"));
    EXPECT_TRUE(second["chosen"].isNull());
    EXPECT_EQ(second["right_option"].toInt(), 1);

    // The stem is made of the start time as given in its own offset, the host, the number passed
    // in, and the student's name in lower case with a hyphen for the space.
    EXPECT_EQ(record.fileStem(4711), "20261225-094500-pc-12-4711-иванов-иван");
}

// What the quiz writes, quiz-file results reads back whole, with nothing to object to.
TEST_F(ClassroomFlowTest, QuizFileReadsEveryEndOfAnAttemptBack) {
    files.write("1.dat", bank(4));
    struct Case {
        const char *commands; // p: press, s: select the shown option after it, e: end early
        AttemptRecord::End end;
        // How many questions the record must hold. An attempt closed midway keeps the two
        // answered, while one ended by time keeps all four, with those not answered counted as
        // wrong.
        std::size_t questions;
    };
    // clang-format off
    const Case cases[] = {
        //  commands        end                           questions
        {   "s1ps2ps3ps4p", AttemptRecord::End::Finished, 4},
        {   "s1pe",         AttemptRecord::End::Time,     4},
        {   "s1ps1p",       AttemptRecord::End::Closed,   2},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.commands);
        const QuestionOrder order({true, true, 0}, 3);
        ASSERT_EQ(chooseIn(order).code, 0);
        // An 's' takes the digit after it as well, so the loop steps over two characters for it.
        // "s1pe" selects place '1' - '1' = 0, presses once and then ends the attempt with three
        // questions open.
        for (const char *c = row.commands; *c != 0; ++c) {
            if (*c == 's')
                view.selected = *++c - '1';
            else if (*c == 'p')
                ASSERT_EQ(press().code, 0);
            else
                flow.endEarly();
        }
        AttemptRecord record;
        record.subject = QStringLiteral("Информатика");
        record.file = QStringLiteral("1.dat");
        record.started = QDateTime(QDate(2026, 12, 25), QTime(9, 0), Qt::OffsetFromUTC, 3600);
        record.ended = record.started;
        record.end = row.end;
        record.takeAttempt(flow);
        Attempt attempt;
        ResultFile file;
        ASSERT_TRUE(file.read(record.json(), attempt)) << int(file.problem().reason);
        // The review works on the vector, so attempt keeps the values as they were read and can be
        // compared with the reviewed grade below.
        std::vector<Attempt> attempts = {attempt};
        // The report's grading of the answers gives what the quiz gave.
        EXPECT_TRUE(ResultsReview(attempts).flags().empty());
        EXPECT_EQ(attempts[0].grade, attempt.grade);
        EXPECT_EQ(attempt.questions.size(), row.questions);
        EXPECT_EQ(attempt.end, QString::fromLatin1(AttemptRecord::endName(row.end)));
        // For every kind of end the two counts must add up to the questions recorded: 4, 4 and 2
        // in these rows.
        EXPECT_EQ(attempt.right + attempt.wrong, int(row.questions));
    }
}

// The question file's hash in the record: SHA-256's own test vectors, a file
// of several read blocks against Qt's hash, and no hash of a file that cannot
// be read; by the module that hashes with libcrypto, which loads.
TEST(AttemptRecordTest, HashesTheFileAsSha256) {
    ScratchFiles files;
    std::string large;
    // The size alone ends the loop, at more than 3145745 bytes. The numbered lines all differ, so
    // a block skipped, repeated or read out of order changes the hash, and so would a read that
    // drops the "\r" of a line end.
    for (int i = 0; large.size() < 3 * 1024 * 1024 + 17; ++i)
        large += "line " + std::to_string(i) + "\r\n";
    struct Case {
        const char *name;
        std::string bytes;
        QString hash;
    };
    const Case cases[] = {
        {"empty.dat", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc.dat", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"large.dat", large,
         QString::fromLatin1(
             QCryptographicHash::hash(QByteArray::fromStdString(large), QCryptographicHash::Sha256)
                 .toHex())},
    };
    for (const Case &c : cases) {
        files.write(c.name, c.bytes);
        EXPECT_EQ(AttemptRecord::sha256Of(QString::fromLatin1(c.name)), c.hash) << c.name;
    }
    // Failure is told by an empty string, not by the hash of no bytes, which the empty.dat row
    // shows to be a real value. Qt treats a null and an empty QString as equal, so either would
    // pass here.
    EXPECT_EQ(AttemptRecord::sha256Of("missing.dat"), QString());
    files.makeFolder("folder.dat");
    EXPECT_EQ(AttemptRecord::sha256Of("folder.dat"), QString());
    // RTLD_NOLOAD loads nothing and gives a handle only if the module is already in the process.
    // The check therefore has to come after the hashing above, which is what brings the module in.
    EXPECT_NE(::dlopen(QUIZ_SHA256_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(ResultFolderTest, WritesEachAttemptToAFileOfItsOwn) {
    ScratchFiles files;
    files.makeFolder("results");
    const ResultFolder folder("results");
    EXPECT_FALSE(folder.problem());
    std::error_code error;
    // Both writes use the same stem. The first gets the plain name and the second a "-2" before
    // the extension, so an earlier result is never overwritten.
    const std::string first = folder.write("attempt", "{1}", error);
    const std::string second = folder.write("attempt", "{2}", error);
    files.track(first);
    files.track(second);
    EXPECT_EQ(first, "results/attempt.json");
    EXPECT_EQ(second, "results/attempt-2.json");
    EXPECT_EQ(namesIn("results"), (std::vector<std::string>{"attempt-2.json", "attempt.json"}))
        << "the check leaves nothing behind";
}

// Whatever the student's umask, the owner and the folder's group read a
// result, and no one else.
TEST(ResultFolderTest, ResultFilesAreReadByOwnerAndGroupAlone) {
    ScratchFiles files;
    files.makeFolder("results");
    // With 0777 a file is created with no permission bits at all, so 0640 cannot come from the
    // mode given at creation alone. The names and traces show the masks in decimal: 0022 gives
    // "mask18.json".
    for (const mode_t mask : {0000, 0022, 0077, 0777}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        const mode_t previous = ::umask(mask);
        std::error_code error;
        const std::string path =
            ResultFolder("results").write("mask" + std::to_string(mask), "{}", error);
        ::umask(previous);
        // The old umask is already back by this point. A failed ASSERT leaves the test at once,
        // and the mask would otherwise stay in force for the tests that follow.
        ASSERT_FALSE(path.empty()) << error.message();
        files.track(path);
        struct stat status;
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        // 07777 takes in the set-user, set-group and sticky bits too, so none of them may be set
        // either.
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }
}

// Names that another student can plant in a shared folder never stop the
// check: a link to nothing or to a file, a file, a folder under the name an
// earlier check used.
TEST(ResultFolderTest, NamesPlantedInTheFolderNeverStopTheCheck) {
    ScratchFiles files;
    files.makeFolder("results");
    files.makeSymlink("results/.quiz-check", "/nonexistent/quiz-check");
    files.write("target", "theirs");
    // A link's relative target is resolved from the folder that holds the link, so this one leads
    // to "target" beside "results".
    files.makeSymlink("results/.quiz-check-link", "../target");
    files.makeFolder("results/.quiz-check-folder");
    EXPECT_FALSE(ResultFolder("results").problem());
    // Unchanged content shows that the check did not write through the link. The list of names
    // below shows that it removed none of the planted entries and left none of its own.
    EXPECT_EQ(contentOf("target"), "theirs");
    EXPECT_EQ(namesIn("results"),
              (std::vector<std::string>{".quiz-check", ".quiz-check-folder", ".quiz-check-link"}));
}

TEST(ResultFolderTest, SaysWhyAFolderCannotTakeResults) {
    ScratchFiles files;
    files.write("plain", "");
    // Mode 0555 allows listing the folder but not creating files in it. Root is not held back by
    // these bits, so the "locked" row expects no problem when the tests run as root.
    files.makeFolder("locked");
    ::chmod("locked", 0555);
    struct Case {
        const char *folder;
        const char *problem;
    };
    // clang-format off
    const Case cases[] = {
        //  folder      problem
        {   "missing",  "No such file or directory"},
        {   "plain",    "Not a directory"},
        {   "locked",   ::geteuid() == 0 ? "" : "Permission denied"},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.folder);
        const std::error_code problem = ResultFolder(row.folder).problem();
        // An error_code of zero still has a message, such as "Success", so the absence of a
        // problem is turned into an empty string before comparing.
        EXPECT_EQ(problem ? problem.message() : "", row.problem);
    }
    std::error_code error;
    // A failed write returns an empty path and gives the reason through error, so callers can test
    // the path alone.
    EXPECT_EQ(ResultFolder("missing").write("a", "{}", error), "");
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    ::chmod("locked", 0755);
}

TEST(ResultFolderTest, TheOwnFolderFollowsXdgDataHome) {
    ScratchFiles files;
    const std::string here = std::filesystem::current_path().string();
    ::setenv("XDG_DATA_HOME", (here + "/data").c_str(), 1);
    const ResultFolder own = ResultFolder::ownFolder();
    EXPECT_EQ(own.path(), here + "/data/quiz/results");
    std::error_code error;
    // None of the three levels below the working directory exists yet, so make() has to create the
    // parents as well as the last folder.
    ASSERT_TRUE(own.make(error)) << error.message();
    files.track("data/quiz/results");
    files.track("data/quiz");
    files.track("data");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    // The variable is read again on each call to ownFolder(). A relative value is ignored, as the
    // XDG rules require, and the default under the home folder is used instead.
    EXPECT_EQ(ResultFolder::ownFolder().path(),
              std::string(::getenv("HOME")) + "/.local/share/quiz/results");
    ::unsetenv("XDG_DATA_HOME");
}

// Each row counts an attempt at its test, then reads how many its test has.
TEST(AttemptTallyTest, CountsEachStudentsAttemptsAtEachTestApart) {
    ScratchFiles files;
    files.track("tally.json");
    const AttemptTally tally("tally.json");
    // The rows build on one another through the same tally file, so their order matters. The last
    // row expects 3 because rows one and two counted the same test: case and extra spaces in a
    // name make no difference. A change of folder, student or file hash starts a count of its own,
    // and so does an empty name.
    struct Case {
        const char *folder, *student, *file, *sha;
        int started; // after this row's count
    };
    // clang-format off
    const Case cases[] = {
        //  folder   student           file       sha   started
        {   "/r",    "Иванов Иван",    "1.dat",   "a",  1},
        {   "/r",    " иванов  ИВАН ", "1.dat",   "a",  2},
        {   "/r",    "Петров Пётр",    "1.dat",   "a",  1},
        {   "/r",    "Иванов Иван",    "02.dat",  "b",  1},
        {   "/r",    "Иванов Иван",    "1.dat",   "c",  1},
        {   "/s",    "Иванов Иван",    "1.dat",   "a",  1},
        {   "/r",    "",               "1.dat",   "a",  1},
        {   "/r",    "Иванов Иван",    "1.dat",   "a",  3},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.student);
        const AttemptTally::Test test{QString::fromUtf8(row.folder), QString::fromUtf8(row.student),
                                      QString::fromUtf8(row.file), QString::fromUtf8(row.sha)};
        // count() returns an error, so false means that the attempt was counted. It must come
        // before started(), which only reads.
        ASSERT_FALSE(tally.count(test));
        EXPECT_EQ(tally.started(test), row.started);
    }
    // A tally that cannot be read counts nothing, and the next count starts it afresh.
    files.write("tally.json", "{not json");
    const AttemptTally::Test first{"/r", "Иванов Иван", "1.dat", "a"};
    EXPECT_EQ(tally.started(first), 0);
    ASSERT_FALSE(tally.count(first));
    EXPECT_EQ(tally.started(first), 1);
    // A tally file that does not exist reads as no attempts, the same as a damaged one.
    EXPECT_EQ(AttemptTally("missing/tally.json").started(first), 0);
}

// The journal keeps an attempt under way for its owner alone, and gives back
// only what a program no longer running on this computer left: never the
// entry of a program still running, nor another computer's.
TEST(AttemptJournalTest, LeftoversAreThoseOfEndedProgramsOnThisComputer) {
    ScratchFiles files;
    const std::string here = std::filesystem::current_path().string();
    ::setenv("XDG_DATA_HOME", (here + "/data").c_str(), 1);
    files.track("data/quiz/unsent");
    files.track("data/quiz");
    files.track("data");
    // A process that has ended: its number is free, and no process of that
    // number started at the same moment.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    // Until it is waited for, the ended child remains a zombie that holds its process number, and
    // the journal could take it for a running program.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

    AttemptJournal running("running", here + "/results");
    ASSERT_FALSE(running.keep("{\"running\": 1}"));
    files.track(AttemptJournal::folder() + "/running.journal");
    struct stat status;
    ASSERT_EQ(::stat((AttemptJournal::folder() + "/running.journal").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // Entries as other programs left them, by what the journal reads.
    const std::string entry = contentOf(AttemptJournal::folder() + "/running.journal");
    // A real entry of this process serves as the pattern, so the made-up ones carry its results
    // folder and its start time unless leave() replaces a field.
    const QJsonObject kept = QJsonDocument::fromJson(QByteArray::fromStdString(entry)).object();
    const auto leave = [&](const std::string &stem, qint64 pid, const QString &host) {
        QJsonObject other = kept;
        other["stem"] = QString::fromStdString(stem);
        other["pid"] = pid;
        other["host"] = host;
        other["result"] = QString::fromStdString("{\"" + stem + "\": 1}");
        files.write(AttemptJournal::folder() + "/" + stem + ".journal",
                    QJsonDocument(other).toJson().toStdString());
    };
    leave("killed", ended, kept["host"].toString());
    leave("elsewhere", ended, kept["host"].toString() + "-other");
    // The parent is alive, but the entry carries the start time of this process. The number alone
    // would say that the program still runs; the start time shows that the number now belongs to
    // another process.
    leave("reused", ::getppid(), kept["host"].toString()); // a running process of another start

    std::vector<std::string> stems;
    for (const AttemptJournal::Leftover &leftover : AttemptJournal::leftovers()) {
        stems.push_back(leftover.stem);
        EXPECT_EQ(leftover.resultsFolder, here + "/results");
        EXPECT_EQ(leftover.result, "{\"" + leftover.stem + "\": 1}");
    }
    std::sort(stems.begin(), stems.end());
    // "running" is left out because this process is alive, and "elsewhere" because a process
    // number means nothing on another host. The sort above is there so that the test does not
    // depend on the order of leftovers().
    EXPECT_EQ(stems, (std::vector<std::string>{"killed", "reused"}));
    running.remove();
    EXPECT_FALSE(std::filesystem::exists(AttemptJournal::folder() + "/running.journal"));
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
