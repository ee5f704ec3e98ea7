// The store's cases, the same table against SQLite and a real PostgreSQL
// (the cluster that with_postgres.sh starts; QUIZ_TEST_POSTGRES names it).
#include "server/CommitGroups.h"
#include "server/SqlStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace {

enum class Backend { Sqlite, Postgres };

// A fresh database of the backend and stores opened on it.
class FreshDatabase {
  public:
    explicit FreshDatabase(Backend backend) : backend_(backend) {
        if (backend_ == Backend::Sqlite) {
            target_ = folder_.filePath(QStringLiteral("store.sqlite"));
            return;
        }
        static std::atomic<int> count{0};
        const QString base = qEnvironmentVariable("QUIZ_TEST_POSTGRES");
        const QString name =
            QStringLiteral("store_case_%1_%2").arg(QCoreApplication::applicationPid()).arg(++count);
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            const QUrl url(base);
            admin.setHostName(url.host());
            admin.setPort(url.port());
            admin.setUserName(url.userName());
            admin.setDatabaseName(url.path().mid(1));
            EXPECT_TRUE(admin.open());
            QSqlQuery create(admin);
            EXPECT_TRUE(create.exec(QStringLiteral("CREATE DATABASE ") + name));
            admin.close();
        }
        QSqlDatabase::removeDatabase(name);
        QUrl url(base);
        url.setPath(u'/' + name);
        target_ = url.toString();
    }

    std::unique_ptr<SqlStore> open() const {
        if (backend_ == Backend::Sqlite)
            return std::make_unique<SqliteStore>(target_);
        return std::make_unique<PostgresStore>(target_);
    }

    // Runs sql on a connection of its own, beside the stores.
    void execute(const QString &sql) const {
        const QString name = QStringLiteral("raw");
        {
            QSqlDatabase db;
            if (backend_ == Backend::Sqlite) {
                db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(target_);
            } else {
                const QUrl url(target_);
                db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                db.setHostName(url.host());
                db.setPort(url.port());
                db.setUserName(url.userName());
                db.setDatabaseName(url.path().mid(1));
            }
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(sql));
        }
        QSqlDatabase::removeDatabase(name);
    }

  private:
    Backend backend_;
    QTemporaryDir folder_;
    QString target_;
};

StoredAttempt sampleAttempt(qint64 id) {
    StoredAttempt a;
    a.id = id;
    a.tokenSha256 = QStringLiteral("ab12");
    a.subject = QStringLiteral("02.dat");
    a.student = QStringLiteral("Петров Пётр");
    a.className = QStringLiteral("7Б");
    a.address = QStringLiteral("10.0.0.7");
    a.seed = 0xFEDCBA9876543210ull; // past 2^63: kept whole
    a.startedMs = 1798761600123;
    a.questions = 3;
    return a;
}

class ServerStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres && qEnvironmentVariableIsEmpty("QUIZ_TEST_POSTGRES"))
            GTEST_SKIP() << "no PostgreSQL cluster: run under tests/server/with_postgres.sh";
        database_ = std::make_unique<FreshDatabase>(GetParam());
        store_ = database_->open();
    }

    std::unique_ptr<FreshDatabase> database_;
    std::unique_ptr<SqlStore> store_;
};

TEST_P(ServerStoreTest, AnAttemptReadsBackAsStored) {
    StoredAttempt limited = sampleAttempt(7);
    limited.deadlineMs = limited.startedMs + 60000;
    ASSERT_TRUE(store_->insertAttempt(limited));
    ASSERT_TRUE(store_->insertAttempt(sampleAttempt(8)));
    const std::optional<StoredAttempt> a = store_->attempt(7);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->tokenSha256, limited.tokenSha256);
    EXPECT_EQ(a->subject, limited.subject);
    EXPECT_EQ(a->student, limited.student);
    EXPECT_EQ(a->className, limited.className);
    EXPECT_EQ(a->address, limited.address);
    EXPECT_EQ(a->seed, limited.seed);
    EXPECT_EQ(a->startedMs, limited.startedMs);
    EXPECT_EQ(a->deadlineMs, limited.deadlineMs);
    EXPECT_EQ(a->questions, 3);
    EXPECT_EQ(a->state, StoredAttempt::State::Answering);
    EXPECT_EQ(store_->attempt(8)->deadlineMs, 0);
    EXPECT_FALSE(store_->attempt(9).has_value());
}

TEST_P(ServerStoreTest, AnIdTakenIsNotTakenTwice) {
    ASSERT_TRUE(store_->insertAttempt(sampleAttempt(7)));
    StoredAttempt other = sampleAttempt(7);
    other.student = QStringLiteral("Другой");
    EXPECT_FALSE(store_->insertAttempt(other));
    EXPECT_EQ(store_->attempt(7)->student, sampleAttempt(7).student);
    EXPECT_EQ(store_->attempts(false).size(), 1u);
}

TEST_P(ServerStoreTest, ARetriedAnswerIsStoredOnce) {
    ASSERT_TRUE(store_->insertAttempt(sampleAttempt(7)));
    struct Case {
        int place, option;
        AttemptStore::Saved saved;
        int stored;
    };
    const Case cases[] = {
        //  place  option  saved                                stored
        {1, 2, AttemptStore::Saved::Inserted, 2},
        {1, 2, AttemptStore::Saved::AlreadyThere, 2},
        {1, 3, AttemptStore::Saved::AlreadyThere, 2},
        {2, 0, AttemptStore::Saved::Inserted, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "place " << c.place << " option " << c.option);
        int stored = -1;
        EXPECT_EQ(store_->saveAnswer(7, c.place, c.option, stored), c.saved);
        EXPECT_EQ(stored, c.stored);
    }
    EXPECT_EQ(store_->attempt(7)->answers, (std::vector<int>{2, 0}));
    EXPECT_EQ(store_->answerCounts(), (std::vector<std::pair<qint64, int>>{{7, 2}}));
}

TEST_P(ServerStoreTest, AnAttemptEndsOnceAndItsResultIsWrittenOnce) {
    ASSERT_TRUE(store_->insertAttempt(sampleAttempt(7)));
    ASSERT_TRUE(store_->insertAttempt(sampleAttempt(8)));
    StoredAttempt ended = sampleAttempt(7);
    ended.state = StoredAttempt::State::Time;
    ended.endedMs = ended.startedMs + 5000;
    ended.right = 1;
    ended.wrong = 2;
    ended.grade = QStringLiteral("2");
    EXPECT_TRUE(store_->endAttempt(ended));
    StoredAttempt again = ended;
    again.state = StoredAttempt::State::Closed;
    EXPECT_FALSE(store_->endAttempt(again));
    const StoredAttempt a = *store_->attempt(7);
    EXPECT_EQ(a.state, StoredAttempt::State::Time);
    EXPECT_EQ(a.endedMs, ended.endedMs);
    EXPECT_EQ(a.right, 1);
    EXPECT_EQ(a.wrong, 2);
    EXPECT_EQ(a.grade, QStringLiteral("2"));
    ASSERT_EQ(store_->attempts(true).size(), 1u);
    EXPECT_EQ(store_->attempts(true)[0].id, 8);
    EXPECT_EQ(store_->unwrittenResults(), std::vector<qint64>{7});
    // The end claimed the result for the server that ended it: another server
    // takes it over only once the claim is old.
    const std::unique_ptr<SqlStore> other = database_->open();
    const qint64 timeout = other->claimTimeoutMs();
    EXPECT_EQ(other->claimResult(7, ended.endedMs + 1), timeout == 0);
    EXPECT_TRUE(other->claimResult(7, ended.endedMs + timeout + 1));
    EXPECT_FALSE(store_->claimResult(8, ended.endedMs + timeout + 1)); // still answering
    store_->markResultWritten(7);
    EXPECT_TRUE(store_->unwrittenResults().empty());
    EXPECT_FALSE(other->claimResult(7, ended.endedMs + 10 * timeout + 1));
}

TEST_P(ServerStoreTest, TwoStoresOnOneDatabaseSeeEachOthersWrites) {
    const std::unique_ptr<SqlStore> other = database_->open();
    ASSERT_TRUE(store_->insertAttempt(sampleAttempt(7)));
    int stored = -1;
    EXPECT_EQ(other->saveAnswer(7, 1, 3, stored), AttemptStore::Saved::Inserted);
    EXPECT_EQ(store_->saveAnswer(7, 1, 1, stored), AttemptStore::Saved::AlreadyThere);
    EXPECT_EQ(stored, 3);
    StoredAttempt ended = sampleAttempt(7);
    ended.state = StoredAttempt::State::Closed;
    EXPECT_TRUE(other->endAttempt(ended));
    EXPECT_FALSE(store_->endAttempt(ended));
    EXPECT_EQ(store_->attempt(7)->state, StoredAttempt::State::Closed);
}

TEST_P(ServerStoreTest, TheLessonIsTheFirstServersWhereShared) {
    const LessonKeys first{QStringLiteral("111111"), QStringLiteral("key-1")};
    const LessonKeys second{QStringLiteral("222222"), QStringLiteral("key-2")};
    EXPECT_EQ(store_->takeLesson(first).code, first.code);
    const std::unique_ptr<SqlStore> other = database_->open();
    const LessonKeys taken = other->takeLesson(second);
    // SQLite serves one server: each start is a lesson of its own.
    const LessonKeys &expected = GetParam() == Backend::Postgres ? first : second;
    EXPECT_EQ(taken.code, expected.code);
    EXPECT_EQ(taken.teacherKey, expected.teacherKey);
}

TEST_P(ServerStoreTest, ADatabaseOfAnotherSchemaVersionIsRefused) {
    store_.reset();
    database_->execute(QStringLiteral("UPDATE schema_version SET version = 99"));
    EXPECT_THROW(database_->open(), StoreError);
}

// The store on its own thread, committing the requests waiting at once in one
// transaction. Each reply here is handed over on the store's thread, where a
// second connection looks at once whether what the reply says is committed.
class CommitGroupsTest : public ServerStoreTest {
  protected:
    void SetUp() override {
        ServerStoreTest::SetUp();
        if (IsSkipped())
            return;
        store_.reset();
        groups_ = std::make_unique<CommitGroups>([this] { return database_->open(); },
                                                 [](const QString &) {});
        groups_->setAfter([this](bool committed) { ++(committed ? committed_ : failed_); });
        groups_->call([this] { ASSERT_TRUE(groups_->store().insertAttempt(sampleAttempt(7))); });
        // Apart from the insert's group, whose locks its schema would wait for.
        groups_->call([this] { reader_ = database_->open(); });
    }
    void TearDown() override {
        if (groups_)
            groups_->call([this] { reader_.reset(); });
        groups_.reset();
    }

    // Holds the store's thread until the returned promise is kept, so that
    // what is submitted meanwhile waits as one group.
    std::promise<void> hold() {
        std::promise<void> gate;
        auto opened = std::make_shared<std::shared_future<void>>(gate.get_future().share());
        auto holding = std::make_shared<std::promise<void>>();
        groups_->submit(
            [opened, holding] {
                holding->set_value();
                opened->wait();
                return Reply{};
            },
            nullptr, {});
        holding->get_future().wait();
        return gate;
    }
    // An answer at place for attempt 7: its reply, and whether a connection
    // of its own saw it stored when the reply came.
    struct Outcome {
        int status = 0;
        bool committedAtReply = false;
        int groupsBefore = 0; // groups committed before the reply's own
    };
    void answer(int place, Outcome &outcome) {
        groups_->submit(
            [this, place] {
                int stored = 0;
                groups_->store().saveAnswer(7, place, 1, stored);
                return Reply{};
            },
            nullptr,
            [this, place, &outcome](const Reply &reply) {
                outcome.status = reply.status;
                const std::vector<int> seen = reader_->attempt(7)->answers;
                outcome.committedAtReply = int(seen.size()) >= place;
                outcome.groupsBefore = committed_;
            });
    }
    // The answers committed, as another connection sees them once the
    // groups queued so far are committed.
    int storedAnswers() {
        groups_->call([] {});
        int count = 0;
        groups_->call([&] { count = int(reader_->attempt(7)->answers.size()); });
        return count;
    }

    std::unique_ptr<CommitGroups> groups_;
    std::unique_ptr<SqlStore> reader_; // used on the store's thread only
    std::atomic<int> committed_{0};    // groups, counted on the store's thread
    std::atomic<int> failed_{0};
};

TEST_P(CommitGroupsTest, ManyAnswersInOneGroupAreRepliedEachAfterItsCommit) {
    constexpr int kAnswers = 50;
    std::vector<Outcome> outcomes(kAnswers);
    std::promise<void> gate = hold();
    for (int place = 1; place <= kAnswers; ++place)
        answer(place, outcomes[std::size_t(place - 1)]);
    gate.set_value();
    EXPECT_EQ(storedAnswers(), kAnswers);
    for (int place = 1; place <= kAnswers; ++place) {
        const Outcome &outcome = outcomes[std::size_t(place - 1)];
        EXPECT_EQ(outcome.status, 200) << place;
        EXPECT_TRUE(outcome.committedAtReply) << place;
        // All in one group: the attempt's, the reader's, the hold's before it.
        EXPECT_EQ(outcome.groupsBefore, 3) << place;
    }
    EXPECT_EQ(failed_, 0);
}

TEST_P(CommitGroupsTest, ARequestThatFailsIsUndoneAloneInItsGroup) {
    std::vector<Outcome> outcomes(3);
    std::promise<void> gate = hold();
    answer(1, outcomes[0]);
    Reply failed;
    groups_->submit(
        [this]() -> Reply {
            int stored = 0;
            groups_->store().saveAnswer(7, 4, 1, stored);
            throw StoreError("failed after its write");
        },
        nullptr, [&failed](const Reply &reply) { failed = reply; });
    answer(2, outcomes[1]);
    answer(3, outcomes[2]);
    gate.set_value();
    EXPECT_EQ(storedAnswers(), 3);
    EXPECT_EQ(failed.refusal, Refusal::StoreFailed);
    EXPECT_EQ(failed.status, 503);
    for (const Outcome &outcome : outcomes) {
        EXPECT_EQ(outcome.status, 200);
        EXPECT_TRUE(outcome.committedAtReply);
    }
}

TEST_P(CommitGroupsTest, AGroupWhoseCommitFailsRefusesEachOfItsRequests) {
    // An answer at place 99 breaks a deferred foreign key: checked, and
    // refused, only at the commit.
    database_->execute(QStringLiteral(
        "CREATE TABLE boom (ref BIGINT REFERENCES attempts (id) DEFERRABLE INITIALLY DEFERRED)"));
    if (GetParam() == Backend::Sqlite) {
        database_->execute(QStringLiteral("CREATE TRIGGER boom AFTER INSERT ON answers "
                                          "WHEN NEW.place = 99 BEGIN INSERT INTO boom VALUES "
                                          "(-1); END"));
    } else {
        database_->execute(QStringLiteral(
            "CREATE FUNCTION boom() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.place = "
            "99 THEN INSERT INTO boom VALUES (-1); END IF; RETURN NEW; END $$"));
        database_->execute(QStringLiteral(
            "CREATE TRIGGER boom AFTER INSERT ON answers FOR EACH ROW EXECUTE FUNCTION boom()"));
    }
    std::vector<Outcome> outcomes(4);
    std::promise<void> gate = hold();
    answer(1, outcomes[0]);
    answer(2, outcomes[1]);
    answer(99, outcomes[2]);
    answer(3, outcomes[3]);
    gate.set_value();
    EXPECT_EQ(storedAnswers(), 0);
    for (const Outcome &outcome : outcomes)
        EXPECT_EQ(outcome.status, 503);
    EXPECT_EQ(failed_, 1);
    // The next group is served as before.
    Outcome after;
    answer(1, after);
    EXPECT_EQ(storedAnswers(), 1);
    EXPECT_EQ(after.status, 200);
    EXPECT_TRUE(after.committedAtReply);
}

INSTANTIATE_TEST_SUITE_P(Backends, CommitGroupsTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const ::testing::TestParamInfo<Backend> &info) {
                             return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
                         });

INSTANTIATE_TEST_SUITE_P(Backends, ServerStoreTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const ::testing::TestParamInfo<Backend> &info) {
                             return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
                         });

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
