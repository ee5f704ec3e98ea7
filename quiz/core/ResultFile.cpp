/*
 * Turns the JSON of one attempt into an Attempt and stops at the first thing wrong, which stays in
 * problem_. ResultFile::read() parses the bytes, takes the attempt's fields through a FieldReader,
 * checks times and the end name, then has readQuestion() do the same for each question. The
 * getters return false after noting the reason, so a chain of them joined by || ends at the first
 * bad field and problem() tells which. On failure the Attempt may be partly filled, so it is of
 * use only after true.
 */
#include "core/ResultFile.h"

#include "core/ResultFields.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Reason = ResultProblem::Reason;

// least matters for NotWholeNumber, where it tells the smallest number allowed; other reasons
// leave it at 0.
ResultProblem fieldProblem(Reason reason, const char *field, int least = 0) {
    ResultProblem problem;
    problem.reason = reason;
    problem.field = field;
    problem.least = least;
    return problem;
}

ResultProblem problemOf(Reason reason) {
    ResultProblem problem;
    problem.reason = reason;
    return problem;
}

bool wholeNumber(const QJsonValue &field, int least, int &value) {
    if (!field.isDouble())
        return false;
    const double number = field.toDouble();
    // The range is tested before the cast, because casting a double that does not fit into an int
    // is undefined. 3.0 passes as 3, while 2.5 differs from its truncated 2 and is refused; value
    // is then left untouched.
    if (!(number >= least && number <= std::numeric_limits<int>::max()) ||
        std::trunc(number) != number)
        return false;
    value = static_cast<int>(number);
    return true;
}

// A field's value read with its type, or the reason it cannot be.
class FieldReader {
  public:
    explicit FieldReader(const QJsonObject &object) : object_(object) {}

    bool text(const char *name, QString &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        if (!field.isString())
            return fail(fieldProblem(Reason::NotText, name));
        value = field.toString();
        return true;
    }

    // A whole number from least on.
    bool number(const char *name, int least, int &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        if (!wholeNumber(field, least, value))
            return fail(fieldProblem(Reason::NotWholeNumber, name, least));
        return true;
    }

    bool array(const char *name, QJsonArray &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        if (!field.isArray())
            return fail(fieldProblem(Reason::NotList, name));
        value = field.toArray();
        return true;
    }

    bool boolean(const char *name, bool &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        if (!field.isBool())
            return fail(fieldProblem(Reason::NotTrueOrFalse, name));
        value = field.toBool();
        return true;
    }

    // A whole number from 1, or null.
    bool optionalNumber(const char *name, std::optional<int> &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        int number = 0;
        // null is a proper value meaning no option, and clears whatever value held; a field that
        // is absent altogether was already refused by present().
        if (field.isNull())
            value.reset();
        else if (wholeNumber(field, 1, number))
            value = number;
        else
            return fail(fieldProblem(Reason::NotOptionNumber, name));
        return true;
    }

    const ResultProblem &problem() const { return problem_; }

  private:
    bool present(const char *name, const QJsonValue &field) {
        // QJsonObject gives Undefined for a name it does not hold, which differs from a null in
        // the file. A null passes here and is left to the getter's type check.
        if (field.isUndefined())
            return fail(fieldProblem(Reason::NoField, name));
        return true;
    }

    // Returns false in every case, so a getter can note the reason and give up in one statement.
    bool fail(ResultProblem problem) {
        problem_ = std::move(problem);
        return false;
    }

    // Held by value, so a reader may be built from a temporary, as readQuestion() does with
    // value.toObject().
    const QJsonObject object_;
    ResultProblem problem_;
};

// A time as the quiz writes it, "2026-12-25T09:15:00+03:00": with its UTC
// offset, so that attempts made on machines in other zones sort right.
bool utcTime(const QString &text, std::int64_t &utcMs) {
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A text without an offset parses as local time, which would mean another moment on another
    // machine, so it is refused. The example above gives 06:15 UTC.
    if (!time.isValid() || time.timeSpec() == Qt::LocalTime)
        return false;
    utcMs = time.toMSecsSinceEpoch();
    return true;
}

bool isEndName(const QString &end) {
    using namespace ResultFields;
    return end == QLatin1String(kEndFinished) || end == QLatin1String(kEndTime) ||
           end == QLatin1String(kEndClosed) || end == QLatin1String(kEndKilled);
}

// Returns nothing when the question is sound. The place of the question in the list is not known
// here; ResultFile::read() adds it to the problem.
std::optional<ResultProblem> readQuestion(const QJsonValue &value, AskedQuestion &question) {
    using namespace ResultFields;
    if (!value.isObject())
        return problemOf(Reason::NotQuestionObject);
    FieldReader fields(value.toObject());
    QJsonArray options;
    QJsonArray order;
    if (!fields.number(kNumber, 1, question.number) || !fields.text(kText, question.text) ||
        !fields.array(kOptions, options) || !fields.array(kOrder, order) ||
        !fields.optionalNumber(kChosen, question.chosen) ||
        !fields.optionalNumber(kRightOption, question.rightOption) ||
        !fields.boolean(kRight, question.right))
        return fields.problem();
    // The two lists are read in step, order[i] being the number of the option options[i], so the
    // loop below relies on equal lengths.
    if (options.size() != order.size())
        return problemOf(Reason::OptionsOrderLength);
    bool chosenShown = false;
    bool rightShown = false;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QJsonValue option = options[i];
        if (!option.isString())
            return problemOf(Reason::OptionNotText);
        int number = 0;
        if (!wholeNumber(order[i], 1, number))
            return problemOf(Reason::OrderNotNumber);
        // chosen is compared with the number from order, not with the position: with options "B",
        // "A", order 2, 1 and chosen 2, the text is "B". An empty chosen equals no number, so
        // chosenText then stays as it was.
        if (number == question.chosen) {
            chosenShown = true;
            question.chosenText = option.toString();
        }
        rightShown = rightShown || number == question.rightOption;
    }
    // A number that no entry of order carries, such as 5 among 1 to 4, points at no option and
    // makes the file inconsistent.
    if (question.chosen && !chosenShown)
        return fieldProblem(Reason::NotAnOption, kChosen);
    if (question.rightOption && !rightShown)
        return fieldProblem(Reason::NotAnOption, kRightOption);
    return std::nullopt;
}

// The line of a byte offset, from 1.
std::uint64_t lineOf(std::string_view bytes, std::size_t offset) {
    offset = std::min(offset, bytes.size());
    return 1 + static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

} // namespace

bool ResultFile::read(std::string_view bytes, Attempt &attempt) {
    using namespace ResultFields;
    // Clears what an earlier call left, so that problem_ speaks of this read only.
    problem_ = ResultProblem();
    QJsonParseError error;
    // fromRawData() does not copy, so bytes must stay alive and unchanged while the parser runs.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        ResultProblem problem = problemOf(Reason::NotJson);
        problem.detail = error.errorString();
        problem.line = lineOf(bytes, static_cast<std::size_t>(std::max(0, error.offset)));
        return fail(std::move(problem));
    }
    if (!document.isObject())
        return fail(problemOf(Reason::NotObject));
    const QJsonObject object = document.object();
    FieldReader fields(object);
    QJsonArray questions;
    QString ended;
    if (!fields.text(kStudent, attempt.student) || !fields.text(kClass, attempt.className) ||
        !fields.text(kSubject, attempt.subject) || !fields.text(kFile, attempt.file) ||
        !fields.text(kFileSha256, attempt.fileSha256) || !fields.text(kStarted, attempt.started) ||
        !fields.text(kEnded, ended) || !fields.text(kEnd, attempt.end) ||
        !fields.text(kHost, attempt.host) || !fields.text(kUser, attempt.user) ||
        !fields.number(kRight, 0, attempt.right) || !fields.number(kWrong, 0, attempt.wrong) ||
        !fields.text(kGrade, attempt.grade) || !fields.array(kQuestions, questions))
        return fail(fields.problem());
    // The start is kept both as text and as UTC milliseconds, the end only as milliseconds, hence
    // the local variable ended.
    if (!utcTime(attempt.started, attempt.startedUtcMs))
        return fail(fieldProblem(Reason::NotTimeWithOffset, kStarted));
    if (!utcTime(ended, attempt.endedUtcMs))
        return fail(fieldProblem(Reason::NotTimeWithOffset, kEnded));
    if (!isEndName(attempt.end))
        return fail(fieldProblem(Reason::NotEndName, kEnd));
    // Empties an Attempt that is used again; the position worked out below also counts on starting
    // from none.
    attempt.questions.clear();
    attempt.questions.reserve(static_cast<std::size_t>(questions.size()));
    for (const QJsonValue value : questions) {
        AskedQuestion question;
        if (auto problem = readQuestion(value, question)) {
            // Only questions read without a problem are in the list, so its size plus one is the
            // place of the failing one: after two good ones it is 3. This is the place in the
            // file, not the question's own "number" field.
            problem->question = attempt.questions.size() + 1;
            return fail(std::move(*problem));
        }
        attempt.questions.push_back(std::move(question));
    }
    return true;
}

bool ResultFile::fail(ResultProblem problem) {
    problem_ = std::move(problem);
    return false;
}
