// The lesson's rules on a real SQLite store, with the server's clock in the
// test's hand: who may see and do what, retries, the time limit, the grading
// and the result file.
#include "server/Lesson.h"
#include "server/SqlStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three questions; the right options are A2, B1 and C4.
constexpr const char *kQuestions = "3\n"
                                   "Q one?\nA1\nA2\nA3\notvet\n2\n"
                                   "Q two?\nB1\nB2\notvet\n1\n"
                                   "Q three?\nC1\nC2\nC3\nC4\notvet\n4\n";
// Option numbers count from 1 in the file's order, and the array is indexed by place - 1. It fits
// only while questions and options are asked in the file's order.
const int kRightOptions[] = {2, 1, 4};
const LessonKeys kKeys{QStringLiteral("123456"),
                       QStringLiteral("0123456789abcdef0123456789abcdef")};

// Gives each test its own temporary folder with one subject, 1.dat, a SQLite store and a Lesson
// over both. A test sets settings_ first, then starts an attempt with begin() and sends the id and
// token it got with each later request. Time stands still unless the test moves now_.
class LessonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile file(folder_.filePath(QStringLiteral("1.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope here, before a Lesson reads the
        // folder.
        file.write(kQuestions);
    }

    // The lesson is built at the first call, so settings_ must be changed before it; after a later
    // change, reset lesson_ to get a new one. The new store opens the same s.sqlite, so earlier
    // attempts stay in it. The clock reads now_ at each call, so moving now_ affects a lesson
    // already built.
    Lesson &lesson() {
        if (!lesson_) {
            store_ = std::make_unique<SqliteStore>(folder_.filePath(QStringLiteral("s.sqlite")));
            // The Lesson is given a reference to the store, so the store is made first, and is
            // replaced only while lesson_ is null.
            lesson_ = std::make_unique<Lesson>(
                folder_.path(), settings_, *store_, kKeys, [this] { return now_; },
                [](const QString &) {});
        }
        return *lesson_;
    }

    struct Started {
        qint64 id;
        QString token;
    };
    // A refused start is recorded by EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The test then goes on, with id 0 and an empty token if the body lacks those
    // fields.
    Started begin(const QString &student = QStringLiteral("Иванов Иван")) {
        const Reply reply =
            lesson().begin({QStringLiteral("1.dat"), kKeys.code, student, QStringLiteral("5А")},
                           QStringLiteral("10.0.0.5"));
        EXPECT_EQ(reply.status, 201);
        return {reply.body[QStringLiteral("attempt")].toInteger(),
                reply.body[QStringLiteral("token")].toString()};
    }
    // Both place and option count from 1.
    Reply answer(const Started &a, int place, int option) {
        return lesson().answer(a.id, a.token, {place, option});
    }

    // Gives an empty list while the results folder does not exist.
    QStringList resultFiles() const {
        return QDir(folder_.filePath(QStringLiteral("results")))
            .entryList({QStringLiteral("*.json")}, QDir::Files);
    }
    // An index past the end gives an empty name, so the path is the folder itself and the open
    // fails as a test failure instead of a crash.
    QJsonObject resultFile(int index = 0) const {
        QFile file(folder_.filePath(QStringLiteral("results/") + resultFiles().value(index)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Members are destroyed in reverse order: the lesson, then the store it refers to, then the
    // folder with the database file in it. Keep this order of declaration.
    QTemporaryDir folder_;
    ClassroomSettings settings_;
    // Milliseconds: adding 59500 and then 500 uses up a limit of one minute.
    qint64 now_ = 1798761600000;
    std::unique_ptr<SqliteStore> store_;
    std::unique_ptr<Lesson> lesson_;
};

TEST_F(LessonTest, AWholeAttemptIsGradedAndItsResultFileWritten) {
    // Here the results folder exists beforehand. Other tests expect result files without making
    // it, so both situations are covered.
    QDir(folder_.path()).mkdir(QStringLiteral("results"));
    const Started a = begin();
    const int options[] = {2, 2, 4}; // right, wrong, right
    // Each question must show the place that follows the last answer, which proves that answering
    // is what moves the attempt on.
    for (int place = 1; place <= 3; ++place) {
        const Reply question = lesson().question(a.id, a.token);
        EXPECT_EQ(question.body[QStringLiteral("place")].toInt(), place);
        EXPECT_EQ(answer(a, place, options[place - 1]).status, 200);
    }
    const Reply result = lesson().result(a.id, a.token);
    ASSERT_EQ(result.status, 200);
    EXPECT_EQ(result.body[QStringLiteral("right")].toInt(), 2);
    EXPECT_EQ(result.body[QStringLiteral("wrong")].toInt(), 1);
    EXPECT_EQ(result.body[QStringLiteral("grade")].toString(), QStringLiteral("3")); // 66 %
    EXPECT_EQ(result.body[QStringLiteral("end")].toString(), QStringLiteral("finished"));
    // Stops the test unless there is exactly one file, since resultFile() reads the first.
    ASSERT_EQ(resultFiles().size(), 1);
    const QJsonObject file = resultFile();
    EXPECT_EQ(file[QStringLiteral("student")].toString(), QStringLiteral("Иванов Иван"));
    EXPECT_EQ(file[QStringLiteral("right")].toInt(), 2);
    EXPECT_EQ(file[QStringLiteral("grade")].toString(), QStringLiteral("3"));
    EXPECT_EQ(file[QStringLiteral("end")].toString(), QStringLiteral("finished"));
    EXPECT_EQ(file[QStringLiteral("questions")].toArray().size(), 3);
}

TEST_F(LessonTest, EachRequestIsRefusedAsTheProtocolSays) {
    const Started a = begin();
    // This leaves the attempt at place 2, on which the cases below depend: another option for
    // place 1 comes too late, place 3 is ahead, and option 3 is beyond the two that question two
    // has.
    ASSERT_EQ(answer(a, 1, 2).status, 200);
    struct Case {
        const char *name;
        // The requests are stored as functions so that each is sent inside the loop, under its own
        // trace. They capture a and wrong by reference, and both outlive the loop.
        std::function<Reply()> request;
        Refusal refusal;
    };
    const QString wrong = QStringLiteral("00000000000000000000000000000000");
    // Where possible a case breaks one rule only. The answer sent with another token, place 2 and
    // option 1, is one the attempt would otherwise take, so only the token can be the reason for
    // its refusal.
    const Case cases[] = {
        {"wrong code",
         [&] {
             return lesson().begin({QStringLiteral("1.dat"), QStringLiteral("654321"), {}, {}}, {});
         },
         Refusal::WrongCode},
        {"unknown subject",
         [&] {
             return lesson().begin({QStringLiteral("3.dat"), kKeys.code, {}, {}}, {});
         },
         Refusal::UnknownSubject},
        {"name too long",
         [&] {
             return lesson().begin(
                 {QStringLiteral("1.dat"), kKeys.code, QString(101, u'я'), QStringLiteral("5")},
                 {});
         },
         Refusal::NameTooLong},
        {"unknown attempt", [&] { return lesson().question(a.id + 1, a.token); },
         Refusal::NotFound},
        {"another's token", [&] { return lesson().question(a.id, wrong); }, Refusal::WrongToken},
        {"another's answer",
         [&] {
             return lesson().answer(a.id, wrong, {2, 1});
         },
         Refusal::WrongToken},
        {"other answer, place 1", [&] { return answer(a, 1, 3); }, Refusal::AlreadyAnswered},
        {"place ahead", [&] { return answer(a, 3, 1); }, Refusal::NotCurrentPlace},
        {"no such option", [&] { return answer(a, 2, 3); }, Refusal::OptionOutOfRange},
        {"result before the end", [&] { return lesson().result(a.id, a.token); },
         Refusal::NotEnded},
        {"list without the key", [&] { return lesson().list(a.token); }, Refusal::TeacherOnly},
        {"end without the key", [&] { return lesson().endAll(QString()); }, Refusal::TeacherOnly},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply = c.request();
        EXPECT_EQ(reply.refusal, c.refusal);
        // The reply's status must be the one refusalText gives for the same refusal, so the two
        // cannot drift apart.
        EXPECT_EQ(reply.status, refusalText(c.refusal).status);
    }
    // None of them changed the attempt.
    EXPECT_EQ(lesson().question(a.id, a.token).body[QStringLiteral("place")].toInt(), 2);
}

TEST_F(LessonTest, ARetriedAnswerGetsTheSameReplyAndIsCountedOnce) {
    const Started a = begin();
    const Reply first = answer(a, 1, 2);
    // The same option is sent again, which is a retry. A different option for an answered place is
    // refused as AlreadyAnswered instead.
    const Reply retried = answer(a, 1, 2);
    EXPECT_EQ(retried.status, first.status);
    EXPECT_EQ(retried.body, first.body);
    EXPECT_EQ(answer(a, 2, 2).status, 200);
    EXPECT_EQ(answer(a, 3, 1).status, 200);
    // The last answer retried after the end gets its reply again.
    EXPECT_EQ(answer(a, 3, 1).body[QStringLiteral("next")], QJsonValue(QJsonValue::Null));
    // Only the first answer is right, as options 2 and 1 are wrong for questions two and three.
    // Counting the retry as well would make this 2.
    EXPECT_EQ(lesson().result(a.id, a.token).body[QStringLiteral("right")].toInt(), 1);
}

TEST_F(LessonTest, TheServersClockEndsAnAttemptAtItsTimeLimit) {
    settings_.timeLimitMinutes = 1;
    const Started a = begin();
    ASSERT_EQ(answer(a, 1, 2).status, 200);
    // 500 ms remain, and the reply must say 1 second, so the time left is rounded up and does not
    // show 0 while answers are still taken.
    now_ += 59500;
    EXPECT_EQ(lesson().question(a.id, a.token).body[QStringLiteral("seconds_left")].toInt(), 1);
    // Now exactly 60000 ms have passed. The limit itself already counts as ended, not just the
    // time after it.
    now_ += 500;
    // Option 1 is the right one for question two, so if this late answer were stored, the count of
    // right answers below would be 2.
    EXPECT_EQ(answer(a, 2, 1).refusal, Refusal::AttemptEnded);
    const Reply result = lesson().result(a.id, a.token);
    EXPECT_EQ(result.body[QStringLiteral("end")].toString(), QStringLiteral("time"));
    // The questions not answered count as wrong, as in the classroom mode.
    EXPECT_EQ(result.body[QStringLiteral("right")].toInt(), 1);
    // Questions two and three, neither of them answered in time.
    EXPECT_EQ(result.body[QStringLiteral("wrong")].toInt(), 2);
    EXPECT_EQ(result.body[QStringLiteral("grade")].toString(), QStringLiteral("2"));
}

TEST_F(LessonTest, AnAttemptWhoseStudentVanishedEndsAtItsTimeToo) {
    // The limit may be a fraction of a minute: 0.5 is the 30000 ms added below.
    settings_.timeLimitMinutes = 0.5;
    const Started a = begin();
    now_ += 30000;
    // The student sends nothing after begin(), so settle() alone has to notice the time, end the
    // attempt and write its file.
    lesson().settle();
    ASSERT_EQ(resultFiles().size(), 1);
    EXPECT_EQ(resultFile()[QStringLiteral("end")].toString(), QStringLiteral("time"));
    const QJsonArray list =
        lesson().list(kKeys.teacherKey).body[QStringLiteral("attempts")].toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0][QStringLiteral("attempt")].toInteger(), a.id);
    EXPECT_EQ(list[0][QStringLiteral("state")].toString(), QStringLiteral("time"));
}

TEST_F(LessonTest, TheLessonsEndClosesOpenAttemptsAsAClosedWindowDoes) {
    const Started open = begin(QStringLiteral("Первый"));
    const Started done = begin(QStringLiteral("Второй"));
    ASSERT_EQ(answer(open, 1, 2).status, 200);
    for (int place = 1; place <= 3; ++place)
        ASSERT_EQ(answer(done, place, kRightOptions[place - 1]).status, 200);
    // Only the open attempt is counted. The finished one keeps its own end and its grade.
    EXPECT_EQ(lesson().endAll(kKeys.teacherKey).body[QStringLiteral("closed")].toInt(), 1);
    const Reply result = lesson().result(open.id, open.token);
    EXPECT_EQ(result.body[QStringLiteral("end")].toString(), QStringLiteral("closed"));
    // The questions answered, and no grade.
    EXPECT_EQ(result.body[QStringLiteral("right")].toInt(), 1);
    // Unlike at the time limit, unanswered questions are not counted as wrong when the lesson is
    // closed.
    EXPECT_EQ(result.body[QStringLiteral("wrong")].toInt(), 0);
    EXPECT_TRUE(result.body[QStringLiteral("grade")].isNull());
    EXPECT_EQ(lesson().result(done.id, done.token).body[QStringLiteral("grade")].toString(),
              QStringLiteral("5"));
    // One file for each attempt, the closed one included.
    EXPECT_EQ(resultFiles().size(), 2);
}

TEST_F(LessonTest, TheReviewHoldsOnlyThisAttemptsWrongQuestionsAndOnlyWhenAsked) {
    for (const bool review : {false, true}) {
        SCOPED_TRACE(review ? "review" : "no review");
        settings_.review = review;
        // Makes the next lesson() call build a Lesson with the changed setting. The database
        // stays, so the second pass runs beside the first pass's attempt by the same student.
        lesson_.reset();
        const Started a = begin();
        ASSERT_EQ(answer(a, 1, 2).status, 200);
        ASSERT_EQ(answer(a, 2, 2).status, 200);
        ASSERT_EQ(answer(a, 3, 1).status, 200);
        const QJsonValue list = lesson().result(a.id, a.token).body[QStringLiteral("review")];
        if (!review) {
            EXPECT_TRUE(list.isNull());
            continue;
        }
        const QJsonArray wrong = list.toArray();
        // Questions two and three of this attempt. The earlier attempt has the same two wrong, so
        // a review that mixed attempts would hold more.
        ASSERT_EQ(wrong.size(), 2);
        EXPECT_EQ(wrong[0][QStringLiteral("text")].toString(), QStringLiteral("Q two?"));
        EXPECT_EQ(wrong[0][QStringLiteral("chosen")].toString(), QStringLiteral("B2"));
        EXPECT_EQ(wrong[0][QStringLiteral("right")].toString(), QStringLiteral("B1"));
        EXPECT_EQ(wrong[1][QStringLiteral("right")].toString(), QStringLiteral("C4"));
    }
}

TEST_F(LessonTest, NoReplyBeforeTheEndTellsARightAnswerFromAWrongOne) {
    // Two students in the same order: one answers every question right, the
    // other every one wrong. Up to the end their replies are the same.
    const Started right = begin(QStringLiteral("Верный"));
    const Started wrong = begin(QStringLiteral("Неверный"));
    for (int place = 1; place <= 3; ++place) {
        SCOPED_TRACE(place);
        const Reply q1 = lesson().question(right.id, right.token);
        const Reply q2 = lesson().question(wrong.id, wrong.token);
        // Whole bodies are compared, so a new field that gives the answer away fails here too. The
        // clock does not move, so the time left cannot make them differ.
        EXPECT_EQ(q1.body, q2.body);
        const int rightOption = kRightOptions[place - 1];
        const Reply a1 = answer(right, place, rightOption);
        // Picks an option that exists but is wrong: 1, 2 and 1 for the three places. Every
        // question has at least two options.
        const Reply a2 = answer(wrong, place, rightOption == 1 ? 2 : 1);
        EXPECT_EQ(a1.status, a2.status);
        // This includes the reply to the last answer, so the score must first appear in the
        // result.
        EXPECT_EQ(a1.body, a2.body);
    }
    EXPECT_EQ(lesson().result(right.id, right.token).body[QStringLiteral("right")].toInt(), 3);
    EXPECT_EQ(lesson().result(wrong.id, wrong.token).body[QStringLiteral("right")].toInt(), 0);
}

TEST_F(LessonTest, TheFoldersQuizIniOrdersAndDrawsEachAttemptsQuestions) {
    settings_.shuffleOptions = true;
    // Two of the three questions are drawn, and which two is not known here, so the loop
    // recognises each question by its text.
    settings_.draw = 2;
    const Started a = begin();
    const Reply started = lesson().question(a.id, a.token);
    EXPECT_EQ(started.body[QStringLiteral("of")].toInt(), 2);
    // Graded by the option's number in the file, whatever the order shown.
    for (int place = 1; place <= 2; ++place) {
        const QJsonObject question = lesson().question(a.id, a.token).body;
        const QString text = question[QStringLiteral("text")].toString();
        const QString letter = text == QStringLiteral("Q one?")   ? QStringLiteral("A2")
                               : text == QStringLiteral("Q two?") ? QStringLiteral("B1")
                                                                  : QStringLiteral("C4");
        const QJsonArray options = question[QStringLiteral("options")].toArray();
        // Becomes the position, from 1, at which the right option is shown. If question one came
        // as A3, A1, A2, shown would be 3, and the lesson has to take that as option 2 of the
        // file. Zero means the right option was not offered, and the check below stops the test.
        int shown = 0;
        for (int i = 0; i < options.size(); ++i)
            if (options[i].toString() == letter)
                shown = i + 1;
        ASSERT_GT(shown, 0);
        ASSERT_EQ(answer(a, place, shown).status, 200);
    }
    EXPECT_EQ(lesson().result(a.id, a.token).body[QStringLiteral("right")].toInt(), 2);
}

TEST_F(LessonTest, AskNameRequiresTheNameAndClass) {
    settings_.askName = true;
    // A name of spaces only counts as no name, so it must be trimmed before it is checked.
    const Reply reply = lesson().begin(
        {QStringLiteral("1.dat"), kKeys.code, QStringLiteral("  "), QStringLiteral("5А")}, {});
    EXPECT_EQ(reply.refusal, Refusal::NameRequired);
    EXPECT_EQ(begin(QStringLiteral("  Иванов  ")).id > 0, true);
    const QJsonArray list =
        lesson().list(kKeys.teacherKey).body[QStringLiteral("attempts")].toArray();
    ASSERT_EQ(list.size(), 1);
    // The name is kept without the spaces around it.
    EXPECT_EQ(list[0][QStringLiteral("student")].toString(), QStringLiteral("Иванов"));
}

} // namespace

namespace {

TEST_F(LessonTest, QuizInisAttemptsAreCountedByNameWhateverItsCaseAndSpacing) {
    settings_.attempts = 2;
    EXPECT_GT(begin(QStringLiteral("Иванов Иван")).id, 0);
    // Differs from the first name in case, in the spaces around it and in the number of spaces
    // inside, yet uses up the same student's second attempt.
    EXPECT_GT(begin(QStringLiteral("  иванов   ИВАН ")).id, 0);
    const Reply third = lesson().begin(
        {QStringLiteral("1.dat"), kKeys.code, QStringLiteral("Иванов Иван"), QStringLiteral("5А")},
        QStringLiteral("10.0.0.5"));
    // Neither earlier attempt was answered or ended, so an attempt counts from its start.
    EXPECT_EQ(third.refusal, Refusal::NoAttemptsLeft);
    EXPECT_EQ(third.status, 403);
    // The limit applies to each student, so another name can still begin.
    EXPECT_GT(begin(QStringLiteral("Петров Пётр")).id, 0);
}

TEST_F(LessonTest, ReviewAfterAllShowsOnlyAfterTheLastAttempt) {
    settings_.attempts = 2;
    settings_.review = settings_.reviewAfterAll = true;
    // The loop variable is also the expected value: no review for the first of the two attempts, a
    // review for the second.
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "second attempt" : "first attempt");
        // Calls the lesson directly because the fixture's begin() keeps only the id and token, and
        // this test needs the reply's review field as well.
        const Reply begun = lesson().begin(
            {QStringLiteral("1.dat"), kKeys.code, QStringLiteral("Иванов"), QStringLiteral("5А")},
            QStringLiteral("10.0.0.5"));
        ASSERT_EQ(begun.status, 201);
        // The student is told at the start whether this attempt will end with a review.
        EXPECT_EQ(begun.body[QStringLiteral("review")].toBool(), last);
        const Started a{begun.body[QStringLiteral("attempt")].toInteger(),
                        begun.body[QStringLiteral("token")].toString()};
        // Option 1 exists for every question but is right only for the second, so each attempt has
        // wrong answers for a review to show.
        for (int place = 1; place <= 3; ++place)
            ASSERT_EQ(answer(a, place, 1).status, 200);
        // The second attempt thus starts a second after the first has ended, not at the same
        // moment.
        now_ += 1000;
        const QJsonValue review = lesson().result(a.id, a.token).body[QStringLiteral("review")];
        EXPECT_EQ(review.isArray(), last);
    }
}

} // namespace
