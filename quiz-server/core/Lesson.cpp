/*
 * Runs a quiz lesson: begins attempts, asks their questions one place at a time, saves answers,
 * grades what has ended and writes result files. An attempt is stored with a seed, from which
 * replay rebuilds its questions; plans_ keeps them between requests. Student requests after begin
 * pass through load, which checks the token and may end the attempt, so callers test the state
 * afterwards. Endings go through finish, which stores the grade and then writes the result file or
 * leaves it in pendingResults_ for takePendingResults and resultWritten. settle picks up overdue
 * attempts and results not yet written.
 */
#include "server/Lesson.h"

#include "core/AttemptRecord.h"
#include "core/QuestionPictureName.h"
#include "core/ResultFolder.h"
#include "core/StudentName.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "server/AttemptReplay.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>

namespace {

// The largest attempt id: a JSON reader that keeps numbers as doubles holds it exactly.
constexpr quint64 kMaxId = (quint64{1} << 53) - 1;

Reply refused(Refusal refusal) { return Reply{refusal, refusalText(refusal).status, {}}; }

// The value is worked out by the caller even when it is not present, so it must be computable in
// both cases.
QJsonValue orNull(bool present, const QJsonValue &value) {
    return present ? value : QJsonValue(QJsonValue::Null);
}

AttemptRecord::End recordEnd(StoredAttempt::State state) {
    switch (state) {
    case StoredAttempt::State::Finished:
        return AttemptRecord::End::Finished;
    case StoredAttempt::State::Time:
        return AttemptRecord::End::Time;
    default:
        return AttemptRecord::End::Closed;
    }
}

// Both equal in length; the time taken does not depend on where they differ.
bool sameSecret(const QString &a, const QString &b) {
    // Empty secrets do not match even each other, so an empty key in keys_ refuses everyone
    // instead of admitting a request that sends none.
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    if (x.size() != y.size() || x.isEmpty())
        return false;
    // Gathers the differing bits of all bytes without leaving the loop early; a single differing
    // byte leaves it nonzero.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        difference |= static_cast<unsigned char>(x[i] ^ y[i]);
    return difference == 0;
}

// number is the option's number before shuffling, and order[i] tells which number stands at
// position i. With order 3, 1, 2, number 1 is found at i = 1, so options[1] is its text. An
// unknown number gives an empty string.
QString optionText(const QuizFlow::AskedQuestion &question, std::int32_t number) {
    for (std::size_t i = 0; i < question.order.size(); ++i)
        if (question.order[i] == number)
            return decodeCp1251(question.options[i]);
    return {};
}

// The text is twice as long as the count of bytes: 16 bytes give 32 hex digits.
QString randomHex(int bytes) {
    QByteArray random(bytes, '\0');
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(random.toHex());
}

} // namespace

Lesson::Lesson(const QString &folder, const ClassroomSettings &settings, AttemptStore &store,
               const LessonKeys &keys, Clock clock, Log log)
    : folder_(folder), settings_(settings), store_(store), keys_(keys), clock_(std::move(clock)),
      log_(std::move(log)) {
    const Subject all[] = {
        {QStringLiteral("1.dat"),
         QStringLiteral("Информатика"),
         QuizFlow::Subject::Informatics,
         {}},
        {QStringLiteral("02.dat"), QStringLiteral("русский язык"), QuizFlow::Subject::Russian, {}},
    };
    for (Subject subject : all) {
        const QString path = QDir(folder_).filePath(subject.file);
        try {
            // Built only to learn whether the subject file can be read. A subject that fails is
            // logged and left out, so the lesson still starts with the others and subjectOf does
            // not find it.
            AttemptReplay probe(path, subject.kind, {}, 0);
        } catch (const EInOutError &error) {
            log_(QStringLiteral("subject %1 not offered: %2")
                     .arg(subject.file, decodeCp1251(error.message())));
            continue;
        }
        // Taken once at the start; resultRecord puts this hash into each result of the subject.
        subject.sha256 = AttemptRecord::sha256Of(path);
        subjects_.push_back(subject);
    }
}

Lesson::~Lesson() = default;

// A relative setting is taken from the lesson's folder and an absolute one stands as it is. With
// folder /srv/quiz, "../out" becomes /srv/out.
QString Lesson::resultsFolder() const {
    const QString results = settings_.results.empty() ? QStringLiteral("results")
                                                      : QString::fromStdString(settings_.results);
    return QDir::cleanPath(QDir(folder_).absoluteFilePath(results));
}

QString Lesson::sha256Hex(const QString &text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Compares with the served subjects and never builds a path from the request, so a file name sent
// by a client cannot reach other files. The pointer refers into subjects_ and is null for a
// subject not served.
const Lesson::Subject *Lesson::subjectOf(const QString &file) const {
    for (const Subject &subject : subjects_)
        if (subject.file == file)
            return &subject;
    return nullptr;
}

// The same file, rules and seed must give the same questions in the same order each time, because
// saved answers are matched to questions by place alone. Changing how the seed is used, or these
// settings during a lesson, would shift answers of open attempts onto other questions.
std::unique_ptr<AttemptReplay> Lesson::replay(const StoredAttempt &attempt) const {
    const Subject *subject = subjectOf(attempt.subject);
    if (subject == nullptr)
        throw StoreError("the attempt's subject is no longer served");
    return std::make_unique<AttemptReplay>(
        QDir(folder_).filePath(subject->file), subject->kind,
        QuestionOrder::Rules{settings_.shuffleQuestions, settings_.shuffleOptions, settings_.draw},
        attempt.seed);
}

// An attempt missing from plans_, such as one begun before a restart, is rebuilt from its seed.
// The reference points into plans_ and finish erases the entry, so it must not be used after
// finish.
const std::vector<QuizFlow::AskedQuestion> &Lesson::plan(const StoredAttempt &attempt) {
    auto kept = plans_.find(attempt.id);
    if (kept == plans_.end())
        kept = plans_.emplace(attempt.id, replay(attempt)->questions()).first;
    return kept->second;
}

bool Lesson::isTeacher(const QString &key) const { return sameSecret(key, keys_.teacherKey); }

// Rounded up, so a student still in time does not see 0: 1 ms left gives (1 + 999) / 1000 = 1, and
// 1500 ms give 2. Past the deadline it is 0. Without a deadline the number means nothing, and
// callers send null instead.
qint64 Lesson::secondsLeft(const StoredAttempt &attempt) const {
    return std::max<qint64>((attempt.deadlineMs - clock_() + 999) / 1000, 0);
}

// Tells which of the student's attempts this one is, by counting up to its own start, so later
// attempts do not change the answer. The store is asked only where reviewAfterAll makes the number
// matter.
int Lesson::attemptNumber(const StoredAttempt &attempt) {
    return settings_.reviewAfterAll
               ? store_.attemptsBy(attempt.subject, attempt.studentKey, attempt.startedMs)
               : 1;
}

// All refusals come before the insert, so a refused request leaves no row behind and uses up none
// of the student's attempts.
Reply Lesson::begin(const RequestBody::NewAttempt &request, const QString &address) {
    const Subject *subject = subjectOf(request.subject);
    if (subject == nullptr)
        return refused(Refusal::UnknownSubject);
    if (!sameSecret(request.code, keys_.code))
        return refused(Refusal::WrongCode);
    const QString student = request.student.trimmed();
    const QString className = request.className.trimmed();
    if (settings_.askName && (student.isEmpty() || className.isEmpty()))
        return refused(Refusal::NameRequired);
    if (student.size() > StudentName::kMaxLength || className.size() > StudentName::kMaxLength)
        return refused(Refusal::NameTooLong);

    StoredAttempt attempt;
    // The token itself goes only into the reply. The store gets its hash, so a lost token cannot
    // be recovered from the database.
    const QString token = randomHex(16);
    attempt.tokenSha256 = sha256Hex(token);
    attempt.subject = subject->file;
    attempt.student = student;
    // quiz.ini's attempts counts names as the classroom mode does, whatever
    // their case and spacing; without names, each computer is one student.
    attempt.studentKey = student.isEmpty() ? u'@' + address : student.simplified().toCaseFolded();
    attempt.className = className;
    // Counted only under a limit, with no bound on the start time. With a limit of 2, a student
    // with 1 attempt goes on and one with 2 is refused. Without a limit it stays 0, so the reply's
    // review flag is worked out for attempt 1.
    const int before = settings_.attempts > 0
                           ? store_.attemptsBy(subject->file, attempt.studentKey,
                                               std::numeric_limits<qint64>::max())
                           : 0;
    if (settings_.attempts > 0 && before >= settings_.attempts)
        return refused(Refusal::NoAttemptsLeft);
    attempt.address = address;
    attempt.seed = QRandomGenerator::system()->generate64();
    attempt.startedMs = clock_();
    // A limit of 2 minutes gives 120000 ms, sent as 120 seconds. A limit of zero leaves deadlineMs
    // at 0, which the rest of the code reads as no deadline.
    const qint64 limitMs = qint64(settings_.timeLimitMinutes * 60000);
    attempt.deadlineMs = limitMs > 0 ? attempt.startedMs + limitMs : 0;
    // The questions as this attempt asks them, read once: kept for its requests.
    std::vector<QuizFlow::AskedQuestion> questions = replay(attempt)->questions();
    // Fixed at the start, after any draw has chosen the questions; bringUpToDate later compares
    // the number of answers with it to see that the attempt is complete.
    attempt.questions = int(questions.size());
    do
        attempt.id = qint64(QRandomGenerator::system()->bounded(quint64{1}, kMaxId));
    while (!store_.insertAttempt(attempt));
    // Only now is the id settled: the loop above draws a new one until insertAttempt accepts it.
    plans_[attempt.id] = std::move(questions);
    log_(QStringLiteral("attempt %1 begun: %2, %3 %4, from %5")
             .arg(attempt.id)
             .arg(attempt.subject, attempt.student, attempt.className, address));
    return Reply{Refusal::None, 201,
                 QJsonObject{
                     {"attempt", attempt.id},
                     {"token", token},
                     {"questions", attempt.questions},
                     {"time_limit_seconds", orNull(limitMs > 0, (limitMs + 999) / 1000)},
                     {"review", settings_.showsReview(before + 1)},
                 }};
}

// Returns nothing and sets refusal when the id is unknown or the token is wrong. The token is
// checked before bringUpToDate, so a request without the right token cannot cause an attempt to be
// ended.
std::optional<StoredAttempt> Lesson::load(qint64 id, const QString &token, Refusal &refusal) {
    std::optional<StoredAttempt> attempt = store_.attempt(id);
    if (!attempt) {
        refusal = Refusal::NotFound;
        return std::nullopt;
    }
    if (!sameSecret(sha256Hex(token), attempt->tokenSha256)) {
        refusal = Refusal::WrongToken;
        return std::nullopt;
    }
    bringUpToDate(*attempt);
    return attempt;
}

// The answers are looked at before the clock: an attempt with 10 of 10 answers saved but not yet
// ended becomes Finished even if its deadline has passed meanwhile. No timer ends attempts here;
// it happens when a request or settle comes by.
void Lesson::bringUpToDate(StoredAttempt &attempt) {
    if (attempt.state != StoredAttempt::State::Answering)
        return;
    if (int(attempt.answers.size()) >= attempt.questions)
        finish(attempt, StoredAttempt::State::Finished);
    else if (attempt.deadlineMs > 0 && clock_() >= attempt.deadlineMs)
        finish(attempt, StoredAttempt::State::Time);
}

Reply Lesson::question(qint64 id, const QString &token) {
    Refusal refusal = Refusal::None;
    const std::optional<StoredAttempt> attempt = load(id, token, refusal);
    if (!attempt)
        return refused(refusal);
    if (attempt->state != StoredAttempt::State::Answering)
        return refused(Refusal::AttemptEnded);
    // Counts from 0 here and from 1 in the reply: after 4 answers, at(4) is sent as place 5. An
    // attempt still Answering after load has fewer answers than questions, so there is a next one.
    const std::size_t place = attempt->answers.size();
    const QuizFlow::AskedQuestion &asked = plan(*attempt).at(place);
    QJsonArray options;
    for (const std::string &option : asked.options)
        options.append(decodeCp1251(option));
    return Reply{
        Refusal::None, 200,
        QJsonObject{
            {"place", int(place + 1)},
            {"of", attempt->questions},
            {"text", decodeCp1251(asked.text)},
            {"options", options},
            {"picture", orNull(!pictureOf(*attempt, asked).isEmpty(),
                               QStringLiteral("/api/v1/attempts/%1/picture").arg(attempt->id))},
            {"seconds_left", orNull(attempt->deadlineMs > 0, secondsLeft(*attempt))},
        }};
}

// The first of the candidate paths that exists as a file wins, so their order is their priority;
// an empty string means no picture.
QString Lesson::pictureOf(const StoredAttempt &attempt,
                          const QuizFlow::AskedQuestion &asked) const {
    for (const QString &path :
         questionPicturePaths(QDir(folder_).filePath(attempt.subject), asked.number))
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

// Success is an empty Reply with path set; the picture itself is left to the caller. Only the
// current question's picture is given, so a student cannot look ahead.
Reply Lesson::picture(qint64 id, const QString &token, QString &path) {
    Refusal refusal = Refusal::None;
    const std::optional<StoredAttempt> attempt = load(id, token, refusal);
    if (!attempt)
        return refused(refusal);
    if (attempt->state != StoredAttempt::State::Answering)
        return refused(Refusal::AttemptEnded);
    path = pictureOf(*attempt, plan(*attempt).at(attempt->answers.size()));
    return path.isEmpty() ? refused(Refusal::NoPicture) : Reply{};
}

// The checks depend on their order: first a repeated place, then whether the attempt is open, then
// whether the place is the next one. A repeat of the last answer arrives after the attempt has
// ended and must still be told it was saved.
Reply Lesson::answer(qint64 id, const QString &token, const RequestBody::Answer &request) {
    Refusal refusal = Refusal::None;
    std::optional<StoredAttempt> attempt = load(id, token, refusal);
    if (!attempt)
        return refused(refusal);
    const int place = request.place;
    // After place 3 of 10 next is 4; after place 10 it is null, which tells the client that no
    // question is left.
    const auto saved = [&] {
        return Reply{
            Refusal::None, 200,
            QJsonObject{{"saved", true}, {"next", orNull(place < attempt->questions, place + 1)}}};
    };
    // A retry of an answer already saved gets the reply it got the first time.
    if (place >= 1 && place <= int(attempt->answers.size()))
        return attempt->answers[std::size_t(place - 1)] == request.option
                   ? saved()
                   : refused(Refusal::AlreadyAnswered);
    if (attempt->state != StoredAttempt::State::Answering)
        return refused(Refusal::AttemptEnded);
    // Places are filled without gaps: with 4 answers saved only place 5 is accepted.
    if (place != int(attempt->answers.size()) + 1)
        return refused(Refusal::NotCurrentPlace);
    const QuizFlow::AskedQuestion &asked = plan(*attempt).at(std::size_t(place - 1));
    if (request.option > int(asked.options.size()))
        return refused(Refusal::OptionOutOfRange);
    int stored = 0;
    // The place may have been filled since load, for example through another server on the same
    // database. stored then holds the option on record: the same option counts as saved, a
    // different one is refused.
    if (store_.saveAnswer(id, place, request.option, stored) == AttemptStore::Saved::AlreadyThere &&
        stored != request.option)
        return refused(Refusal::AlreadyAnswered);
    // finish grades from this copy, so the new answer must be in it before the last place ends the
    // attempt.
    attempt->answers.push_back(request.option);
    if (place == attempt->questions)
        finish(*attempt, StoredAttempt::State::Finished);
    return saved();
}

// The counts and grade come from the stored attempt; only the review needs the questions, so the
// replay is built just when it is shown. Attempts closed by the teacher get none.
Reply Lesson::result(qint64 id, const QString &token) {
    Refusal refusal = Refusal::None;
    const std::optional<StoredAttempt> attempt = load(id, token, refusal);
    if (!attempt)
        return refused(refusal);
    if (attempt->state == StoredAttempt::State::Answering)
        return refused(Refusal::NotEnded);
    QJsonValue review(QJsonValue::Null);
    if (attempt->state != StoredAttempt::State::Closed &&
        settings_.showsReview(attemptNumber(*attempt))) {
        const std::unique_ptr<AttemptReplay> played = replay(*attempt);
        played->answerAll(attempt->answers);
        played->endEarly();
        QJsonArray wrong;
        int place = 0;
        for (const QuizFlow::AskedQuestion &question : played->questions()) {
            ++place;
            if (question.right)
                continue;
            // Shuffling changes positions, not option numbers, so both the chosen and the right
            // option are turned into text through optionText.
            const std::int32_t right = question.rightOption();
            wrong.append(QJsonObject{
                {"place", place},
                {"text", decodeCp1251(question.text)},
                {"chosen", orNull(question.chosen > 0, optionText(question, question.chosen))},
                {"right", orNull(right > 0, optionText(question, right))},
            });
        }
        // An empty array means that nothing was wrong, while null means that no review is shown.
        review = wrong;
    }
    return Reply{Refusal::None, 200,
                 QJsonObject{
                     {"right", attempt->right},
                     {"wrong", attempt->wrong},
                     {"grade", orNull(!attempt->grade.isEmpty(), attempt->grade)},
                     {"end", QString::fromLatin1(StoredAttempt::stateName(attempt->state))},
                     {"review", review},
                 }};
}

// settle runs first, so that attempts whose time ran out unnoticed are listed as ended and with
// their grade.
Reply Lesson::list(const QString &teacherKey) {
    if (!isTeacher(teacherKey))
        return refused(Refusal::TeacherOnly);
    settle();
    QHash<qint64, int> answered;
    for (const auto &[id, count] : store_.answerCounts())
        answered.insert(id, count);
    QJsonArray attempts;
    for (const StoredAttempt &attempt : store_.attempts(false)) {
        const bool open = attempt.state == StoredAttempt::State::Answering;
        // An attempt without answers is missing from the hash and counts as 0. An open attempt
        // with 3 answers is shown at place 4, the one being answered; an ended one shows 3.
        const int count = answered.value(attempt.id);
        attempts.append(QJsonObject{
            {"attempt", attempt.id},
            {"student", attempt.student},
            {"class", attempt.className},
            {"subject", attempt.subject},
            {"state", QString::fromLatin1(StoredAttempt::stateName(attempt.state))},
            {"place", open ? count + 1 : count},
            {"of", attempt.questions},
            {"seconds_left", orNull(open && attempt.deadlineMs > 0, secondsLeft(attempt))},
            {"right", orNull(!open, attempt.right)},
            {"wrong", orNull(!open, attempt.wrong)},
            {"grade", orNull(!open && !attempt.grade.isEmpty(), attempt.grade)},
        });
    }
    return Reply{Refusal::None, 200, QJsonObject{{"attempts", attempts}}};
}

Reply Lesson::endAll(const QString &teacherKey) {
    if (!isTeacher(teacherKey))
        return refused(Refusal::TeacherOnly);
    int closed = 0;
    for (const StoredAttempt &listed : store_.attempts(true)) {
        // Read again one by one, because the attempt may have ended since the list was taken.
        std::optional<StoredAttempt> attempt = store_.attempt(listed.id);
        if (!attempt || attempt->state != StoredAttempt::State::Answering)
            continue;
        // An attempt already complete or out of time gets its proper end and grade first; only one
        // still open after this is closed and counted.
        bringUpToDate(*attempt);
        if (attempt->state == StoredAttempt::State::Answering) {
            finish(*attempt, StoredAttempt::State::Closed);
            ++closed;
        }
    }
    log_(QStringLiteral("lesson ended by the teacher: %1 attempts closed").arg(closed));
    return Reply{Refusal::None, 200, QJsonObject{{"closed", closed}}};
}

// Does two things in this order: ends the attempts whose deadline has passed, then writes results
// that ended attempts still lack. The second step also retries files that could not be written
// before.
void Lesson::settle() {
    const qint64 now = clock_();
    for (const StoredAttempt &listed : store_.attempts(true)) {
        if (listed.deadlineMs == 0 || now < listed.deadlineMs)
            continue;
        std::optional<StoredAttempt> attempt = store_.attempt(listed.id);
        if (attempt)
            bringUpToDate(*attempt);
    }
    // Another server's attempt that ended moments ago is still being written
    // by that server: the claim leaves it to it. One that this server ended in
    // the group not yet committed waits for that commit.
    for (const qint64 id : store_.unwrittenResults()) {
        // An id in writingResults_ has been handed out and not reported back yet; claiming it here
        // would have two writers at work on one file.
        if (writingResults_.count(id) > 0 ||
            std::any_of(pendingResults_.begin(), pendingResults_.end(),
                        [id](const EndedAttempt &pending) { return pending.id == id; }))
            continue;
        if (store_.claimResult(id, now))
            if (std::optional<StoredAttempt> attempt = store_.attempt(id))
                writeResult(*attempt);
    }
}

// Each id passes from pendingResults_ to writingResults_ within this call, so settle finds it in
// one or the other. The caller must report every attempt through resultWritten, or settle will go
// on skipping it.
std::vector<Lesson::EndedAttempt> Lesson::takePendingResults() {
    std::vector<EndedAttempt> ended;
    ended.swap(pendingResults_);
    for (const EndedAttempt &attempt : ended)
        writingResults_.insert(attempt.id);
    return ended;
}

// The id is released before the store is called, so an exception from markResultWritten does not
// keep settle away from it.
void Lesson::resultWritten(qint64 id, bool written) {
    // Not written: settle tries again. Written but not marked (the store
    // failed): settle finds the file there and marks it.
    writingResults_.erase(id);
    if (written)
        store_.markResultWritten(id);
}

// Replays the saved answers on a fresh set of questions. Only for an attempt out of time is the
// rest of the test then ended as well, which leaves its open questions unanswered.
std::unique_ptr<AttemptReplay> Lesson::playedToEnd(const StoredAttempt &attempt,
                                                   StoredAttempt::State end) const {
    std::unique_ptr<AttemptReplay> played = replay(attempt);
    played->answerAll(attempt.answers);
    // A closed attempt is graded as the classroom mode grades a window closed
    // mid-test: the questions answered, and no grade.
    if (end == StoredAttempt::State::Time)
        played->endEarly();
    return played;
}

// subject is not null here: played was made by replay, which throws for a subject that is not
// served. The attempt must already carry its final state and endedMs, since both go into the
// record.
AttemptRecord Lesson::resultRecord(const StoredAttempt &attempt,
                                   const AttemptReplay &played) const {
    const Subject *subject = subjectOf(attempt.subject);
    AttemptRecord record;
    record.takeAttempt(played.flow());
    record.student = attempt.student;
    record.className = attempt.className;
    record.subject = subject->caption;
    record.file = subject->file;
    record.fileSha256 = subject->sha256;
    record.started = QDateTime::fromMSecsSinceEpoch(attempt.startedMs);
    record.ended = QDateTime::fromMSecsSinceEpoch(attempt.endedMs);
    record.end = recordEnd(attempt.state);
    record.host = attempt.address;
    record.settings = settings_.asRead;
    record.seed = attempt.seed;
    return record;
}

// Works on a copy and changes the caller's attempt only once the store has taken the end, so an
// exception on the way leaves it as it was. The caller must pass an attempt with its answers
// loaded, because the grade comes from them.
void Lesson::finish(StoredAttempt &attempt, StoredAttempt::State end) {
    plans_.erase(attempt.id);
    const std::unique_ptr<AttemptReplay> played = playedToEnd(attempt, end);
    StoredAttempt ended = attempt;
    ended.state = end;
    ended.endedMs = clock_();
    // Graded once: the same record goes into the result file.
    const AttemptRecord record = resultRecord(ended, *played);
    ended.right = record.right;
    ended.wrong = record.wrong;
    ended.grade = record.grade;
    // The store did not take this end, so the attempt is read again and the caller sees the end on
    // record. No result file is made here in that case.
    if (!store_.endAttempt(ended)) {
        if (std::optional<StoredAttempt> now = store_.attempt(attempt.id))
            attempt = *now;
        return;
    }
    attempt = ended;
    log_(QStringLiteral("attempt %1 ended (%2): %3 right, %4 wrong, grade %5")
             .arg(attempt.id)
             .arg(QLatin1String(StoredAttempt::stateName(end)))
             .arg(attempt.right)
             .arg(attempt.wrong)
             .arg(attempt.grade.isEmpty() ? QStringLiteral("none") : attempt.grade));
    // A rollback can undo the stored end but not a file, so within a group the record waits until
    // the commit. Otherwise the file is written at once, and marked only if that worked.
    if (resultsAfterCommit_)
        pendingResults_.push_back({attempt.id, record});
    else if (writeResultFile(attempt.id, record))
        store_.markResultWritten(attempt.id);
}

// Grades again from the stored answers, since the record made by finish may be gone after a
// restart. Skipping a subject no longer served keeps replay from throwing and stopping settle
// before the remaining results.
void Lesson::writeResult(const StoredAttempt &attempt) {
    if (subjectOf(attempt.subject) == nullptr)
        return;
    if (writeResultFile(attempt.id, resultRecord(attempt, *playedToEnd(attempt, attempt.state))))
        store_.markResultWritten(attempt.id);
}

// True means that the file is there, whether written now or earlier, and the attempt can be
// marked. False leaves it unmarked, so that settle tries again.
bool Lesson::writeResultFile(qint64 id, const AttemptRecord &record) const {
    const ResultFolder folder(QFile::encodeName(resultsFolder()).toStdString());
    const std::string stem = record.fileStem(id);
    // Written whole under its name before a crash that kept it from being
    // marked: the attempt's name is its own, so the file is not written twice.
    if (QFileInfo::exists(resultsFolder() + u'/' + QString::fromLocal8Bit(stem.c_str()) +
                          QStringLiteral(".json")))
        return true;
    // Filled by make or by write, whichever fails, so the log line below gives the reason for
    // either.
    std::error_code error;
    // Made again where it went missing during the lesson; made, it is not made
    // (and so probed with a file written and removed) again for each file.
    const bool there = QFileInfo(resultsFolder()).isDir() || folder.make(error);
    // Without a folder nothing is written, and the empty path leads to the same failure branch as
    // a failed write.
    const std::string path = there ? folder.write(stem, record.json(), error) : std::string();
    if (path.empty()) {
        log_(QStringLiteral("attempt %1: result file not written to %2: %3")
                 .arg(id)
                 .arg(resultsFolder(), QString::fromLocal8Bit(error.message().c_str())));
        return false;
    }
    log_(QStringLiteral("attempt %1: result file %2")
             .arg(id)
             .arg(QString::fromLocal8Bit(path.c_str())));
    return true;
}
