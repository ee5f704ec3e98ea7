/*
 * Parses a result file's JSON and fills an Attempt from it, stopping at the first fault.
 * FieldReader checks that a field is there and has its type, and keeps the reason when it does
 * not; readQuestion does the same for an entry of the question list, and ResultFile::read puts the
 * reason into its own message. The fields are stored as they are read, so after a failure the
 * Attempt may be partly filled and counts only when read returned true.
 */
#include "results/ResultFile.h"

#include "Messages.h"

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

// A field's value read with its type, or the reason it cannot be.
class FieldReader {
  public:
    explicit FieldReader(const QJsonObject &object) : object_(object) {}

    bool text(const char *name, QString &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        if (!field.isString())
            return fail(Messages::tr("'%1' is not text").arg(QLatin1String(name)));
        value = field.toString();
        return true;
    }

    // A whole number from least on.
    bool number(const char *name, int least, int &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        if (!wholeNumber(field, least, value))
            return fail(Messages::tr("'%1' is not a whole number from %2")
                            .arg(QLatin1String(name))
                            .arg(least));
        return true;
    }

    bool array(const char *name, QJsonArray &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        if (!field.isArray())
            return fail(Messages::tr("'%1' is not a list").arg(QLatin1String(name)));
        value = field.toArray();
        return true;
    }

    bool boolean(const char *name, bool &value) {
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        if (!field.isBool())
            return fail(Messages::tr("'%1' is not true or false").arg(QLatin1String(name)));
        value = field.toBool();
        return true;
    }

    // A whole number from 1, or null.
    bool optionalNumber(const char *name, std::optional<int> &value) {
        // The field must be there even when it has no value: null empties the optional, while a
        // missing field is a failure.
        const QJsonValue field = object_.value(QLatin1String(name));
        if (!present(name, field))
            return false;
        int number = 0;
        if (field.isNull()) {
            value.reset();
        } else if (wholeNumber(field, 1, number)) {
            value = number;
        } else {
            return fail(Messages::tr("'%1' is neither a whole number from 1 nor null")
                            .arg(QLatin1String(name)));
        }
        return true;
    }

    // Static, so that readQuestion can also use it on the entries of a list, which have no field
    // name to report. The value is set only on success.
    static bool wholeNumber(const QJsonValue &field, int least, int &value) {
        if (!field.isDouble())
            return false;
        const double number = field.toDouble();
        // The range is checked before the cast, because casting a double outside int's range is
        // undefined. Written as a negated condition, it would refuse a NaN too. With least 1, 3.0
        // is read as 3, while 0, 2.5 and the text "3" are refused.
        if (!(number >= least && number <= std::numeric_limits<int>::max()) ||
            std::trunc(number) != number)
            return false;
        value = static_cast<int>(number);
        return true;
    }

    // Returns false so that a check can record its reason and leave in one statement.
    bool fail(const QString &problem) {
        problem_ = problem;
        return false;
    }

    const QString &problem() const { return problem_; }

  private:
    bool present(const char *name, const QJsonValue &field) {
        // QJsonObject::value gives Undefined for a missing key, which is not the same as null: a
        // null passes here and is left to the caller's type check.
        if (field.isUndefined())
            return fail(Messages::tr("no field '%1'").arg(QLatin1String(name)));
        return true;
    }

    // A copy rather than a reference, since readQuestion passes a temporary object that is gone
    // after the constructor call.
    const QJsonObject object_;
    QString problem_;
};

// A time as the quiz writes it, "2026-12-25T09:15:00+03:00": with its UTC
// offset, so that attempts made on machines in other zones sort right.
bool utcTime(const QString &text, std::int64_t &utcMs) {
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Qt gives a text without an offset the local time spec, so "2026-12-25T09:15:00" is refused;
    // with "+03:00" after it, it becomes 06:15 UTC.
    if (!time.isValid() || time.timeSpec() == Qt::LocalTime)
        return false;
    utcMs = time.toMSecsSinceEpoch();
    return true;
}

// Gives the problem, or nullopt when the question was read: here an empty result is the success,
// unlike the bool of the other readers.
std::optional<QString> readQuestion(const QJsonValue &value, AskedQuestion &question) {
    if (!value.isObject())
        return Messages::tr("not an object");
    FieldReader fields(value.toObject());
    QJsonArray options;
    QJsonArray order;
    // The chain stops at the first reader that fails, so problem() tells of that field.
    if (!fields.number("number", 1, question.number) || !fields.text("text", question.text) ||
        !fields.array("options", options) || !fields.array("order", order) ||
        !fields.optionalNumber("chosen", question.chosen) ||
        !fields.optionalNumber("right_option", question.rightOption) ||
        !fields.boolean("right", question.right))
        return fields.problem();
    // Both lists are walked with one index below, options[i] being the text of the option numbered
    // order[i].
    if (options.size() != order.size())
        return Messages::tr("'options' and 'order' differ in length");
    bool chosenShown = false;
    bool rightShown = false;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QJsonValue option = options[i];
        if (!option.isString())
            return Messages::tr("an option is not text");
        int number = 0;
        if (!FieldReader::wholeNumber(order[i], 1, number))
            return Messages::tr("'order' holds something other than a whole number from 1");
        // With order 3, 1, 2 and chosen 1, the second text becomes chosenText. An empty optional
        // equals no number, so a question without a choice matches nothing and its chosenText
        // stays as it was.
        if (number == question.chosen) {
            chosenShown = true;
            question.chosenText = option.toString();
        }
        rightShown = rightShown || number == question.rightOption;
    }
    // A number that is given must occur in order, or there would be no text to show for it; null
    // passes.
    if (question.chosen && !chosenShown)
        return Messages::tr("'chosen' is not one of its options");
    if (question.rightOption && !rightShown)
        return Messages::tr("'right_option' is not one of its options");
    return std::nullopt;
}

// The line of a byte offset, from 1.
std::uint64_t lineOf(std::string_view bytes, std::size_t offset) {
    offset = std::min(offset, bytes.size());
    return 1 + static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

} // namespace

bool ResultFile::read(std::string_view bytes, Attempt &attempt) {
    // One reader may serve file after file, so the line of an earlier fault is cleared; only a
    // JSON syntax error sets it again.
    problemLine_ = 0;
    QJsonParseError error;
    // fromRawData does not copy, so a large file is not held twice here; the bytes must stay in
    // place while they are parsed.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        // A negative offset would turn into a huge one when cast to size_t, hence the bound at 0.
        problemLine_ = lineOf(bytes, static_cast<std::size_t>(std::max(0, error.offset)));
        return fail(Messages::tr("not valid JSON: %1").arg(error.errorString()));
    }
    if (!document.isObject())
        return fail(Messages::tr("not a result file: not a JSON object"));
    const QJsonObject object = document.object();
    FieldReader fields(object);
    QJsonArray questions;
    QString ended;
    // "ended" goes into a local, as only its UTC form is kept, while "started" is kept both as
    // text and in UTC.
    if (!fields.text("student", attempt.student) || !fields.text("class", attempt.className) ||
        !fields.text("subject", attempt.subject) || !fields.text("file", attempt.file) ||
        !fields.text("file_sha256", attempt.fileSha256) ||
        !fields.text("started", attempt.started) || !fields.text("ended", ended) ||
        !fields.text("end", attempt.end) || !fields.text("host", attempt.host) ||
        !fields.text("user", attempt.user) || !fields.number("right", 0, attempt.right) ||
        !fields.number("wrong", 0, attempt.wrong) || !fields.text("grade", attempt.grade) ||
        !fields.array("questions", questions))
        return fail(Messages::tr("not a result file: %1").arg(fields.problem()));
    // Times are converted only once all fields have their types, so a wrong type is reported
    // before a wrong time.
    if (!utcTime(attempt.started, attempt.startedUtcMs))
        return fail(Messages::tr("not a result file: 'started' is not an ISO 8601 time with "
                                 "its UTC offset"));
    if (!utcTime(ended, attempt.endedUtcMs))
        return fail(Messages::tr("not a result file: 'ended' is not an ISO 8601 time with "
                                 "its UTC offset"));
    if (attempt.end != QLatin1String("finished") && attempt.end != QLatin1String("time") &&
        attempt.end != QLatin1String("closed"))
        return fail(Messages::tr("not a result file: 'end' is not finished, time or closed"));
    // Drops the questions of an earlier reading if the caller uses the same Attempt again.
    attempt.questions.clear();
    attempt.questions.reserve(static_cast<std::size_t>(questions.size()));
    for (const QJsonValue value : questions) {
        AskedQuestion question;
        // Questions are added only when good, so size() + 1 is this entry's place in the list:
        // after two good ones a fault is in question 3, whatever its "number" field says.
        if (const auto problem = readQuestion(value, question))
            return fail(Messages::tr("not a result file: question %1 of the list: %2")
                            .arg(QString::number(attempt.questions.size() + 1), *problem));
        attempt.questions.push_back(std::move(question));
    }
    return true;
}

bool ResultFile::fail(const QString &problem) {
    problem_ = problem;
    return false;
}
