#pragma once

#include "server/AttemptStore.h"

#include <QSqlDatabase>

#include <memory>
#include <string>
#include <unordered_map>

class QSqlQuery;

// The store's queries over Qt SQL, the same for each database; the two
// kinds below open their database and differ where its dialect does.
class SqlStore : public AttemptStore {
  public:
    ~SqlStore() override;

    // The schema's version, as schema.sql states it.
    static int schemaVersion();

    std::optional<StoredAttempt> attempt(qint64 id) override;
    bool insertAttempt(const StoredAttempt &attempt) override;
    Saved saveAnswer(qint64 id, int place, int option, int &stored) override;
    bool endAttempt(const StoredAttempt &ended) override;
    void markResultWritten(qint64 id) override;
    int attemptsBy(const QString &subject, const QString &studentKey, qint64 startedMs) override;
    std::vector<StoredAttempt> attempts(bool answeringOnly) override;
    std::vector<qint64> unwrittenResults() override;
    bool claimResult(qint64 id, qint64 nowMs) override;
    std::vector<std::pair<qint64, int>> answerCounts() override;

    void beginGroup() override;
    void commitGroup() override;
    void rollbackGroup() override;
    void markRequest() override;
    void keepRequest() override;
    bool undoRequest() override;

  protected:
    // driver: "QSQLITE" or "QPSQL"; a connection of its own for each store.
    explicit SqlStore(const QString &driver);

    QSqlDatabase &database() { return database_; }
    // Opens the database as set up and makes the schema where missing; throws
    // StoreError with the reason.
    void openAndMakeSchema();
    // Holds off the other servers while the schema is made (PostgreSQL).
    virtual void lockSchema() {}

    // A call's own transaction; within a group, nothing but the statements' reset.
    void begin();
    void commit();
    // The query of sql, prepared once for this store's connection.
    QSqlQuery &prepared(const QString &sql);
    // Runs a prepared query with its values bound in order; throws on failure.
    void run(QSqlQuery &query, const QVariantList &values);
    [[noreturn]] void fail(const QString &what);

  private:
    // Runs a statement that takes no values (PostgreSQL prepares no
    // SAVEPOINT); the database's words when it fails, else none.
    QString execute(const char *sql);

    bool inGroup_ = false;
    QString connection_;
    QSqlDatabase database_;
    std::unordered_map<std::string, std::unique_ptr<QSqlQuery>> queries_;
};

// SQLite in a file: WAL with synchronous=FULL, so that a committed answer
// survives a power cut. The lesson is the one this server proposes.
class SqliteStore : public SqlStore {
  public:
    explicit SqliteStore(const QString &path);
    LessonKeys takeLesson(const LessonKeys &proposed) override;
    qint64 claimTimeoutMs() const override { return 0; }
};

// PostgreSQL at a URL, postgresql://USER:PASSWORD@HOST:PORT/DATABASE (a
// ?host=/DIR parameter names a socket folder): the lesson is the first server's,
// taken by each that joins it.
class PostgresStore : public SqlStore {
  public:
    explicit PostgresStore(const QString &url);
    LessonKeys takeLesson(const LessonKeys &proposed) override;
    // Far longer than a result file takes to write.
    qint64 claimTimeoutMs() const override { return 30000; }

  protected:
    void lockSchema() override;
};
