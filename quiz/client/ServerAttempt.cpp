/*
 * Takes one attempt on the quiz server through a chain of asynchronous requests: begin or resume
 * leads to a question, and an answer leads to the next question or to the result. The number and
 * token set by begin's reply or by resume go into the later requests, so one of the two must come
 * first. busy_ stays set across a chain and is cleared just before the signal that ends it. Status
 * 409 is a turn in the chain: from question to result, from answer back to the question, and from
 * result to another try.
 */
#include "client/ServerAttempt.h"

#include <QJsonArray>
#include <QTimer>

namespace {

// The time shown runs out a moment before the server's clock ends the
// attempt: its result is asked again this often, this many times.
constexpr int kResultPauseMs = 1000;
constexpr int kResultTries = 10;

// Numbers are not converted: a JSON 5 gives empty text, just as null does.
QString textOf(const QJsonValue &value) { return value.isString() ? value.toString() : QString(); }

} // namespace

ServerAttempt::ServerAttempt(const ServerAddress &address, QObject *parent)
    : QObject(parent), client_(address) {
    connect(&client_, &ServerClient::connectionLost, this, &ServerAttempt::connectionLost);
}

// Needs id_ to be set: with id_ 7, "question" gives "/api/v1/attempts/7/question".
QString ServerAttempt::path(const char *leaf) const {
    return QStringLiteral("/api/v1/attempts/%1/%2").arg(id_).arg(QLatin1String(leaf));
}

// True means the chain has ended here and the caller must return at once. busy_ is cleared before
// the signal, so that a slot called directly from it may start the next request. An outcome with
// no failure of its own is reported as Refused.
bool ServerAttempt::failedOn(const ServerClient::Reply &reply) {
    using Outcome = ServerClient::Outcome;
    if (reply.outcome == Outcome::Done)
        return false;
    busy_ = false;
    emit failed(reply.outcome == Outcome::NoServer           ? Failure::NoServer
                : reply.outcome == Outcome::WrongCertificate ? Failure::WrongCertificate
                                                             : Failure::Refused,
                reply.error);
    return true;
}

void ServerAttempt::begin(const QString &subject, const QString &code, const QString &student,
                          const QString &className) {
    busy_ = true;
    QJsonObject body{{QStringLiteral("subject"), subject}, {QStringLiteral("code"), code}};
    // An empty name or class is left out of the body, not sent as empty text.
    if (!student.isEmpty())
        body[QStringLiteral("student")] = student;
    if (!className.isEmpty())
        body[QStringLiteral("class")] = className;
    client_.send("POST", QStringLiteral("/api/v1/attempts"), body, {},
                 [this](const ServerClient::Reply &reply) {
                     if (failedOn(reply))
                         return;
                     id_ = qint64(reply.body.value(QStringLiteral("attempt")).toDouble());
                     token_ = reply.body.value(QStringLiteral("token")).toString();
                     // Emitted before the first question is asked for, so a listener can store the
                     // number and token even if that request then fails.
                     emit begun(id_, token_);
                     askQuestion();
                 });
}

// Sends nothing to check the pair first: the question request shows whether the attempt still
// runs, and one that has ended goes on to its result. begun is not emitted again.
void ServerAttempt::resume(qint64 id, const QString &token) {
    id_ = id;
    token_ = token;
    busy_ = true;
    askQuestion();
}

// Does not set busy_ itself; begin, resume and answer have set it by the time they come here.
void ServerAttempt::askQuestion() {
    client_.send("GET", path("question"), {}, token_, [this](const ServerClient::Reply &reply) {
        if (reply.status == 409) { // ended: the time ran out, the teacher ended the lesson
            resultTries_ = 0;
            askResult();
            return;
        }
        if (failedOn(reply))
            return;
        Question question;
        question.place = reply.body.value(QStringLiteral("place")).toInt();
        question.of = reply.body.value(QStringLiteral("of")).toInt();
        question.text = textOf(reply.body.value(QStringLiteral("text")));
        for (const QJsonValue option : reply.body.value(QStringLiteral("options")).toArray())
            question.options.append(textOf(option));
        const QJsonValue seconds = reply.body.value(QStringLiteral("seconds_left"));
        // A missing or null seconds_left keeps the default of Question; converting it regardless
        // would give 0 seconds.
        if (seconds.isDouble())
            question.secondsLeft = qint64(seconds.toDouble());
        // The question is held back until its picture's request is answered, and busy_ stays set
        // meanwhile.
        if (reply.body.value(QStringLiteral("picture")).isString()) {
            askPicture(question);
            return;
        }
        busy_ = false;
        emit questionArrived(question);
    });
}

// The question is captured by value because the reply comes after the caller's local one is gone.
// A picture that cannot be fetched does not fail the attempt: the question then arrives without
// it.
void ServerAttempt::askPicture(const Question &question) {
    client_.send("GET", path("picture"), {}, token_,
                 [this, question](const ServerClient::Reply &reply) {
                     Question shown = question;
                     if (reply.outcome == ServerClient::Outcome::Done) {
                         shown.picture = reply.bytes;
                         shown.pictureType = reply.contentType;
                     }
                     busy_ = false;
                     emit questionArrived(shown);
                 });
}

void ServerAttempt::answer(int place, int option) {
    busy_ = true;
    client_.send("POST", path("answers"),
                 {{QStringLiteral("place"), place}, {QStringLiteral("option"), option}}, token_,
                 [this](const ServerClient::Reply &reply) {
                     // Ended meanwhile, or answered already: the server tells where it is.
                     if (reply.status == 409) {
                         askQuestion();
                         return;
                     }
                     if (failedOn(reply))
                         return;
                     // Only an explicit null means that was the last question. A missing "next" is
                     // undefined, not null, and leads to askQuestion, where a 409 still turns to
                     // the result.
                     if (reply.body.value(QStringLiteral("next")).isNull()) {
                         resultTries_ = 0;
                         askResult();
                     } else {
                         askQuestion();
                     }
                 });
}

void ServerAttempt::askResult() {
    busy_ = true;
    client_.send("GET", path("result"), {}, token_, [this](const ServerClient::Reply &reply) {
        // Counts requests, not pauses: the first nine 409s each schedule another try, and the
        // tenth makes the count 10, fails the test and falls through to failedOn. That gives nine
        // pauses of a second; callers reset the count before a new round.
        if (reply.status == 409 && ++resultTries_ < kResultTries) {
            // With this object as the timer's context, the call is dropped if the object is
            // destroyed during the pause.
            QTimer::singleShot(kResultPauseMs, this, &ServerAttempt::askResult);
            return;
        }
        if (failedOn(reply))
            return;
        Result result;
        result.right = reply.body.value(QStringLiteral("right")).toInt();
        result.wrong = reply.body.value(QStringLiteral("wrong")).toInt();
        result.grade = textOf(reply.body.value(QStringLiteral("grade")));
        result.end = textOf(reply.body.value(QStringLiteral("end")));
        const QJsonValue review = reply.body.value(QStringLiteral("review"));
        if (review.isArray()) {
            // Made before the loop so that an empty array gives a review with no entries, distinct
            // from no review at all.
            result.review.emplace();
            for (const QJsonValue item : review.toArray()) {
                const QJsonObject wrong = item.toObject();
                result.review->push_back({wrong.value(QStringLiteral("place")).toInt(),
                                          textOf(wrong.value(QStringLiteral("text"))),
                                          textOf(wrong.value(QStringLiteral("chosen"))),
                                          textOf(wrong.value(QStringLiteral("right")))});
            }
        }
        busy_ = false;
        emit resultArrived(result);
    });
}
