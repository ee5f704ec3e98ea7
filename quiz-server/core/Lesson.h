#pragma once

#include "core/AttemptRecord.h"
#include "core/QuizFlow.h"
#include "core/QuizIni.h"
#include "server/AttemptStore.h"
#include "server/Refusal.h"
#include "server/RequestBody.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AttemptReplay;

// What the server answers a request: a refusal, or a status and its JSON.
struct Reply {
    Refusal refusal = Refusal::None;
    int status = 200;
    QJsonObject body;
};

// The lesson as the server holds it: the folder's subjects under its quiz.ini,
// the attempts in the store, and the rules of who may see and do what. The
// clock is the server's: an attempt's time runs from its creation, whatever
// the student's computer says.
class Lesson {
  public:
    struct Subject {
        QString file; // "1.dat"
        QString caption;
        QuizFlow::Subject kind;
        QString sha256;
    };
    using Clock = std::function<qint64()>; // milliseconds since 1970
    using Log = std::function<void(const QString &)>;

    // folder: the test folder; keys: the lesson's code and teacher's key.
    // The subjects are those of the folder's question files that read.
    Lesson(const QString &folder, const ClassroomSettings &settings, AttemptStore &store,
           const LessonKeys &keys, Clock clock, Log log);
    ~Lesson();

    const std::vector<Subject> &subjects() const { return subjects_; }
    // The folder that the result files go to.
    QString resultsFolder() const;

    Reply begin(const RequestBody::NewAttempt &request, const QString &address);
    Reply question(qint64 id, const QString &token);
    Reply answer(qint64 id, const QString &token, const RequestBody::Answer &request);
    // The picture of the question the attempt is at: its file's path.
    Reply picture(qint64 id, const QString &token, QString &path);
    Reply result(qint64 id, const QString &token);
    Reply list(const QString &teacherKey);
    Reply endAll(const QString &teacherKey);

    // Ends the attempts whose time is up and writes the result files that are
    // not written yet (after a crash between the end and the file).
    void settle();

    // Where the store's calls are committed in groups, an attempt's result
    // file waits for the commit of its end: finish keeps the attempt, and the
    // group's runner takes the attempts kept once the group is committed, or
    // drops them when it failed (they are still answering in the store).
    // Taken, an attempt's file is the taker's to write (writeResultFile, on
    // any thread), and settle leaves it alone until resultWritten says how
    // that went.
    void setResultsAfterCommit(bool after) { resultsAfterCommit_ = after; }
    struct EndedAttempt {
        qint64 id;
        AttemptRecord record;
    };
    std::vector<EndedAttempt> takePendingResults();
    void dropPendingResults() { pendingResults_.clear(); }
    // Uses no store and nothing that changes: true when the file is there.
    bool writeResultFile(qint64 id, const AttemptRecord &record) const;
    void resultWritten(qint64 id, bool written);

    static QString sha256Hex(const QString &text);

  private:
    const Subject *subjectOf(const QString &file) const;
    std::unique_ptr<AttemptReplay> replay(const StoredAttempt &attempt) const;
    // The questions of an open attempt as it asks them, kept between its
    // requests (a few kilobytes each); graded by a replay at its end.
    const std::vector<QuizFlow::AskedQuestion> &plan(const StoredAttempt &attempt);
    // The attempt of id and token, brought up to date with the clock.
    std::optional<StoredAttempt> load(qint64 id, const QString &token, Refusal &refusal);
    void bringUpToDate(StoredAttempt &attempt);
    // Ends the attempt as end says; a no-op when it ended meanwhile.
    void finish(StoredAttempt &attempt, StoredAttempt::State end);
    // The attempt's file played again from its stored answers, to its end.
    std::unique_ptr<AttemptReplay> playedToEnd(const StoredAttempt &attempt,
                                               StoredAttempt::State end) const;
    AttemptRecord resultRecord(const StoredAttempt &attempt, const AttemptReplay &played) const;
    void writeResult(const StoredAttempt &attempt);
    bool isTeacher(const QString &key) const;
    qint64 secondsLeft(const StoredAttempt &attempt) const;
    // The attempt's number among its student's attempts at its subject, from 1.
    int attemptNumber(const StoredAttempt &attempt);
    QString pictureOf(const StoredAttempt &attempt, const QuizFlow::AskedQuestion &asked) const;

    QString folder_;
    ClassroomSettings settings_;
    AttemptStore &store_;
    LessonKeys keys_;
    Clock clock_;
    Log log_;
    std::vector<Subject> subjects_;
    std::unordered_map<qint64, std::vector<QuizFlow::AskedQuestion>> plans_;
    bool resultsAfterCommit_ = false;
    std::vector<EndedAttempt> pendingResults_;
    std::unordered_set<qint64> writingResults_;
};
