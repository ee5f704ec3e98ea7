#include "server/SqlStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace {

QString schemaText() {
    QFile file(QStringLiteral(":/quiz-server/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError("the schema is missing from the program");
    return QString::fromUtf8(file.readAll());
}

QString uniqueConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("quiz-server-store-%1").arg(++count);
}

// The columns of an attempt, in the order attemptFrom reads them.
constexpr const char *kAttemptColumns =
    "id, token_sha256, subject, student, class, address, seed, started_ms, deadline_ms, "
    "questions, state, ended_ms, right_count, wrong_count, grade, result_written, student_key";

StoredAttempt attemptFrom(const QSqlQuery &query) {
    StoredAttempt a;
    a.id = query.value(0).toLongLong();
    a.tokenSha256 = query.value(1).toString();
    a.subject = query.value(2).toString();
    a.student = query.value(3).toString();
    a.className = query.value(4).toString();
    a.address = query.value(5).toString();
    a.seed = query.value(6).toString().toULongLong();
    a.startedMs = query.value(7).toLongLong();
    a.deadlineMs = query.value(8).isNull() ? 0 : query.value(8).toLongLong();
    a.questions = query.value(9).toInt();
    a.state = StoredAttempt::stateNamed(query.value(10).toString())
                  .value_or(StoredAttempt::State::Closed);
    a.endedMs = query.value(11).isNull() ? 0 : query.value(11).toLongLong();
    a.right = query.value(12).toInt();
    a.wrong = query.value(13).toInt();
    a.grade = query.value(14).toString();
    a.resultWritten = query.value(15).toInt() != 0;
    a.studentKey = query.value(16).toString();
    return a;
}

QVariant nullIfZero(qint64 value) {
    return value == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(value);
}

// Qt SQL binds a null text as NULL: an empty one stays text.
QString text(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

} // namespace

const char *StoredAttempt::stateName(State state) {
    switch (state) {
    case State::Answering:
        return "answering";
    case State::Finished:
        return "finished";
    case State::Time:
        return "time";
    case State::Closed:
        break;
    }
    return "closed";
}

std::optional<StoredAttempt::State> StoredAttempt::stateNamed(const QString &name) {
    for (const State state : {State::Answering, State::Finished, State::Time, State::Closed})
        if (name == QLatin1String(stateName(state)))
            return state;
    return std::nullopt;
}

int SqlStore::schemaVersion() {
    static const int version = [] {
        const QRegularExpression line(QStringLiteral("^-- version: (\\d+)$"),
                                      QRegularExpression::MultilineOption);
        return line.match(schemaText()).captured(1).toInt();
    }();
    return version;
}

SqlStore::SqlStore(const QString &driver)
    : connection_(uniqueConnectionName()),
      database_(QSqlDatabase::addDatabase(driver, connection_)) {}

SqlStore::~SqlStore() {
    queries_.clear();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

void SqlStore::fail(const QString &what) { throw StoreError(what.toStdString()); }

void SqlStore::openAndMakeSchema() {
    if (!database_.isValid())
        fail(QStringLiteral("the database driver is not installed"));
    if (!database_.isOpen() && !database_.open())
        fail(database_.lastError().text());
    begin();
    lockSchema();
    const QStringList statements = schemaText().split(
        QRegularExpression(QStringLiteral(";\\s*$"), QRegularExpression::MultilineOption),
        Qt::SkipEmptyParts);
    for (const QString &statement : statements) {
        QString sql;
        for (const QString &line : statement.split(u'\n'))
            if (!line.trimmed().startsWith(QLatin1String("--")))
                sql += line + u'\n';
        if (sql.trimmed().isEmpty())
            continue;
        QSqlQuery query(database_);
        if (!query.exec(sql))
            fail(query.lastError().text());
    }
    QSqlQuery version(database_);
    if (!version.exec(QStringLiteral("SELECT version FROM schema_version")))
        fail(version.lastError().text());
    if (version.next()) {
        if (version.value(0).toInt() != schemaVersion())
            fail(QStringLiteral("the database has the schema of version %1, this server needs %2")
                     .arg(version.value(0).toInt())
                     .arg(schemaVersion()));
    } else {
        QSqlQuery &insert =
            prepared(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        run(insert, {schemaVersion()});
    }
    commit();
}

QSqlQuery &SqlStore::prepared(const QString &sql) {
    std::unique_ptr<QSqlQuery> &query = queries_[sql.toStdString()];
    if (!query) {
        query = std::make_unique<QSqlQuery>(database_);
        if (!query->prepare(sql)) {
            const QString reason = query->lastError().text();
            query.reset();
            fail(reason);
        }
    }
    return *query;
}

void SqlStore::begin() {
    if (!inGroup_ && !database_.transaction())
        fail(database_.lastError().text());
}

void SqlStore::commit() {
    // Each query's rows are read by now: its statement is reset for the next use.
    for (auto &entry : queries_)
        entry.second->finish();
    if (inGroup_)
        return;
    if (!database_.commit()) {
        const QString reason = database_.lastError().text();
        database_.rollback();
        fail(reason);
    }
}

void SqlStore::run(QSqlQuery &query, const QVariantList &values) {
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        const QString reason = query.lastError().text();
        // Within a group, the request's own mark is undone by its caller.
        if (!inGroup_)
            database_.rollback();
        fail(reason);
    }
}

QString SqlStore::execute(const char *sql) {
    QSqlQuery query(database_);
    return query.exec(QString::fromLatin1(sql)) ? QString() : query.lastError().text();
}

void SqlStore::beginGroup() {
    if (!database_.transaction())
        fail(database_.lastError().text());
    inGroup_ = true;
}

void SqlStore::commitGroup() {
    inGroup_ = false;
    for (auto &entry : queries_)
        entry.second->finish();
    if (!database_.commit()) {
        const QString reason = database_.lastError().text();
        database_.rollback();
        fail(reason);
    }
}

void SqlStore::rollbackGroup() {
    inGroup_ = false;
    for (auto &entry : queries_)
        entry.second->finish();
    database_.rollback();
}

void SqlStore::markRequest() {
    const QString error = execute("SAVEPOINT request");
    if (!error.isNull())
        fail(error);
}

void SqlStore::keepRequest() {
    const QString error = execute("RELEASE SAVEPOINT request");
    if (!error.isNull())
        fail(error);
}

bool SqlStore::undoRequest() {
    for (auto &entry : queries_)
        entry.second->finish();
    return execute("ROLLBACK TO SAVEPOINT request").isNull() &&
           execute("RELEASE SAVEPOINT request").isNull();
}

bool SqlStore::insertAttempt(const StoredAttempt &a) {
    begin();
    QSqlQuery &query = prepared(QStringLiteral(
        "INSERT INTO attempts (id, token_sha256, subject, student, student_key, class, address, "
        "seed, started_ms, deadline_ms, questions, state) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (id) DO NOTHING"));
    run(query,
        {a.id, a.tokenSha256, a.subject, text(a.student), text(a.studentKey), text(a.className),
         text(a.address), QString::number(a.seed), a.startedMs, nullIfZero(a.deadlineMs),
         a.questions, QString::fromLatin1(StoredAttempt::stateName(a.state))});
    const bool inserted = query.numRowsAffected() == 1;
    commit();
    return inserted;
}

std::optional<StoredAttempt> SqlStore::attempt(qint64 id) {
    begin();
    QSqlQuery &query = prepared(
        QStringLiteral("SELECT %1 FROM attempts WHERE id = ?").arg(QLatin1String(kAttemptColumns)));
    run(query, {id});
    if (!query.next()) {
        commit();
        return std::nullopt;
    }
    StoredAttempt a = attemptFrom(query);
    QSqlQuery &answers = prepared(
        QStringLiteral("SELECT place, chosen FROM answers WHERE attempt = ? ORDER BY place"));
    run(answers, {id});
    while (answers.next()) {
        // Places are stored from 1 without gaps; a gap would end the list here.
        if (answers.value(0).toInt() != int(a.answers.size()) + 1)
            break;
        a.answers.push_back(answers.value(1).toInt());
    }
    commit();
    return a;
}

AttemptStore::Saved SqlStore::saveAnswer(qint64 id, int place, int option, int &stored) {
    begin();
    QSqlQuery &insert =
        prepared(QStringLiteral("INSERT INTO answers (attempt, place, chosen) VALUES (?, ?, ?) "
                                "ON CONFLICT (attempt, place) DO NOTHING"));
    run(insert, {id, place, option});
    if (insert.numRowsAffected() == 1) {
        commit();
        stored = option;
        return Saved::Inserted;
    }
    QSqlQuery &existing =
        prepared(QStringLiteral("SELECT chosen FROM answers WHERE attempt = ? AND place = ?"));
    run(existing, {id, place});
    stored = existing.next() ? existing.value(0).toInt() : -1;
    commit();
    return Saved::AlreadyThere;
}

bool SqlStore::endAttempt(const StoredAttempt &e) {
    begin();
    QSqlQuery &query = prepared(QStringLiteral(
        "UPDATE attempts SET state = ?, ended_ms = ?, right_count = ?, wrong_count = ?, "
        "grade = ?, result_claim_ms = ? WHERE id = ? AND state = 'answering'"));
    run(query, {QString::fromLatin1(StoredAttempt::stateName(e.state)), e.endedMs, e.right, e.wrong,
                e.grade, e.endedMs, e.id});
    const bool ended = query.numRowsAffected() == 1;
    commit();
    return ended;
}

void SqlStore::markResultWritten(qint64 id) {
    begin();
    QSqlQuery &query =
        prepared(QStringLiteral("UPDATE attempts SET result_written = 1 WHERE id = ?"));
    run(query, {id});
    commit();
}

int SqlStore::attemptsBy(const QString &subject, const QString &studentKey, qint64 startedMs) {
    begin();
    QSqlQuery &query = prepared(QStringLiteral("SELECT COUNT(*) FROM attempts WHERE subject = ? "
                                               "AND student_key = ? AND started_ms <= ?"));
    run(query, {subject, text(studentKey), startedMs});
    const int count = query.next() ? query.value(0).toInt() : 0;
    commit();
    return count;
}

std::vector<StoredAttempt> SqlStore::attempts(bool answeringOnly) {
    begin();
    QSqlQuery &query = prepared(
        QStringLiteral("SELECT %1 FROM attempts%2 ORDER BY started_ms, id")
            .arg(QLatin1String(kAttemptColumns),
                 answeringOnly ? QStringLiteral(" WHERE state = 'answering'") : QString()));
    run(query, {});
    std::vector<StoredAttempt> list;
    while (query.next())
        list.push_back(attemptFrom(query));
    commit();
    return list;
}

std::vector<qint64> SqlStore::unwrittenResults() {
    begin();
    QSqlQuery &query = prepared(QStringLiteral(
        "SELECT id FROM attempts WHERE state <> 'answering' AND result_written = 0 ORDER BY id"));
    run(query, {});
    std::vector<qint64> ids;
    while (query.next())
        ids.push_back(query.value(0).toLongLong());
    commit();
    return ids;
}

bool SqlStore::claimResult(qint64 id, qint64 nowMs) {
    begin();
    QSqlQuery &query = prepared(QStringLiteral(
        "UPDATE attempts SET result_claim_ms = ? WHERE id = ? AND result_written = 0 AND "
        "state <> 'answering' AND (result_claim_ms IS NULL OR result_claim_ms <= ?)"));
    run(query, {nowMs, id, nowMs - claimTimeoutMs()});
    const bool claimed = query.numRowsAffected() == 1;
    commit();
    return claimed;
}

std::vector<std::pair<qint64, int>> SqlStore::answerCounts() {
    begin();
    QSqlQuery &query =
        prepared(QStringLiteral("SELECT attempt, COUNT(*) FROM answers GROUP BY attempt"));
    run(query, {});
    std::vector<std::pair<qint64, int>> counts;
    while (query.next())
        counts.emplace_back(query.value(0).toLongLong(), query.value(1).toInt());
    commit();
    return counts;
}

SqliteStore::SqliteStore(const QString &path) : SqlStore(QStringLiteral("QSQLITE")) {
    database().setDatabaseName(path);
    database().setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!database().open())
        fail(database().lastError().text());
    for (const char *pragma :
         {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"}) {
        QSqlQuery query(database());
        if (!query.exec(QString::fromLatin1(pragma)))
            fail(query.lastError().text());
    }
    openAndMakeSchema();
}

LessonKeys SqliteStore::takeLesson(const LessonKeys &proposed) {
    begin();
    QSqlQuery &clear = prepared(QStringLiteral("DELETE FROM lesson"));
    run(clear, {});
    QSqlQuery &insert =
        prepared(QStringLiteral("INSERT INTO lesson (id, code, teacher_key) VALUES (1, ?, ?)"));
    run(insert, {proposed.code, proposed.teacherKey});
    commit();
    return proposed;
}

PostgresStore::PostgresStore(const QString &text) : SqlStore(QStringLiteral("QPSQL")) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        fail(QStringLiteral("not a postgresql:// address: %1").arg(text));
    const QUrlQuery parameters(url);
    database().setHostName(parameters.hasQueryItem(QStringLiteral("host"))
                               ? parameters.queryItemValue(QStringLiteral("host"))
                               : url.host());
    database().setPort(url.port(5432));
    database().setUserName(url.userName());
    database().setPassword(url.password());
    database().setDatabaseName(url.path().mid(1));
    openAndMakeSchema();
}

void PostgresStore::lockSchema() {
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(2027010201)")))
        fail(query.lastError().text());
}

LessonKeys PostgresStore::takeLesson(const LessonKeys &proposed) {
    begin();
    QSqlQuery &insert =
        prepared(QStringLiteral("INSERT INTO lesson (id, code, teacher_key) VALUES (1, ?, ?) "
                                "ON CONFLICT (id) DO NOTHING"));
    run(insert, {proposed.code, proposed.teacherKey});
    QSqlQuery &select =
        prepared(QStringLiteral("SELECT code, teacher_key FROM lesson WHERE id = 1"));
    run(select, {});
    LessonKeys lesson = proposed;
    if (select.next())
        lesson = {select.value(0).toString(), select.value(1).toString()};
    commit();
    return lesson;
}
