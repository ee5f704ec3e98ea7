#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// The lesson's class code and the teacher's key.
struct LessonKeys {
    QString code;
    QString teacherKey;
};

// An attempt as the store keeps it.
struct StoredAttempt {
    enum class State { Answering, Finished, Time, Closed };

    qint64 id = 0;
    QString tokenSha256; // hex
    QString subject;     // the question file's name
    QString student;
    QString studentKey; // who quiz.ini's attempts counts
    QString className;
    QString address;
    std::uint64_t seed = 0;
    qint64 startedMs = 0;
    qint64 deadlineMs = 0; // 0: no time limit
    int questions = 0;
    State state = State::Answering;
    qint64 endedMs = 0;
    int right = 0;
    int wrong = 0;
    QString grade;
    bool resultWritten = false;
    // The shown option's position chosen at each place, from place 1 on.
    std::vector<int> answers;

    static const char *stateName(State state);
    static std::optional<State> stateNamed(const QString &name);
};

// A query that the database refused or could not run: the database's words.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the attempts of a lesson live. Every call is its own transaction,
// done before it returns; a failure throws StoreError and changes nothing.
// Within a group (beginGroup to commitGroup) the calls are one transaction
// instead, committed at once: each request of the group is marked, kept or
// undone on its own, and nothing of the group is durable before commitGroup
// returns.
class AttemptStore {
  public:
    enum class Saved { Inserted, AlreadyThere };

    virtual ~AttemptStore() = default;

    // The lesson this server serves: the proposed one, or the one the store
    // already holds where the store is shared by several servers.
    virtual LessonKeys takeLesson(const LessonKeys &proposed) = 0;
    // false when the id is taken.
    virtual bool insertAttempt(const StoredAttempt &attempt) = 0;
    // With its answers; none when no attempt has the id.
    virtual std::optional<StoredAttempt> attempt(qint64 id) = 0;
    // Stores option at place, unless the place has an answer already: then
    // stored is that answer's option.
    virtual Saved saveAnswer(qint64 id, int place, int option, int &stored) = 0;
    // Ends an attempt still answering with the state, end time, counts and
    // grade given, claiming its result file at its end time; false when it had
    // ended already (another server ended it).
    virtual bool endAttempt(const StoredAttempt &ended) = 0;
    virtual void markResultWritten(qint64 id) = 0;
    // The attempts at subject by the student of key begun up to startedMs.
    virtual int attemptsBy(const QString &subject, const QString &studentKey, qint64 startedMs) = 0;
    // Every attempt, or those still answering, in the order begun, without answers.
    virtual std::vector<StoredAttempt> attempts(bool answeringOnly) = 0;
    // Those that ended and whose result file is not yet written.
    virtual std::vector<qint64> unwrittenResults() = 0;
    // Takes on writing an ended attempt's result file at nowMs, unless another
    // server took it on and its claim is younger than claimTimeoutMs(); the
    // attempt's end claims it for the server that ended it.
    virtual bool claimResult(qint64 id, qint64 nowMs) = 0;
    // How long a claim holds: 0 where one server alone uses the store.
    virtual qint64 claimTimeoutMs() const = 0;
    // The number of answers stored for each attempt, by id.
    virtual std::vector<std::pair<qint64, int>> answerCounts() = 0;

    // A group's transaction: begun, then committed (throws when the commit
    // fails, the group undone) or rolled back whole.
    virtual void beginGroup() = 0;
    virtual void commitGroup() = 0;
    virtual void rollbackGroup() = 0;
    // One request within the group: marked before it, then kept, or undone
    // after a failure (false when the database undid the whole group).
    virtual void markRequest() = 0;
    virtual void keepRequest() = 0;
    virtual bool undoRequest() = 0;
};
