// The store's cases, the same table against SQLite and a real PostgreSQL
// (the cluster that with_postgres.sh starts; QUIZ_TEST_POSTGRES names it).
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
#include <memory>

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
