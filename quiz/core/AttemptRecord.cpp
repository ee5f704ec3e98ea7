/*
 * Turns an attempt into its result file: the JSON content, the file's name and the hash of the
 * question file. takeAttempt copies questions, score and grade out of the QuizFlow, while the
 * student, times, host and the other fields must be filled in separately before json or fileStem
 * is called. json may be called on an attempt still under way, when it holds what has been
 * answered so far.
 */
#include "core/AttemptRecord.h"

#include "core/ResultFields.h"
#include "platform/core/CodePage.h"
#include "platform/core/ProgramFolder.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <dlfcn.h>

namespace {

// Letters and digits of any script kept in lower case, each run of anything
// else one "-", at most 40 characters: "Иванов  Иван!" -> "иванов-иван".
QString slug(const QString &text, int maxLength = 40) {
    // A separator is added only after a letter or digit, so leading ones vanish and runs shrink to
    // one "-". Text without any letter or digit gives an empty slug, which fileStem has to handle.
    QString result;
    for (const QChar c : text) {
        if (result.size() >= maxLength)
            break;
        if (c.isLetterOrNumber())
            result += c.toLower();
        else if (!result.isEmpty() && !result.endsWith(u'-'))
            result += u'-';
    }
    // At most one "-" can be left here, from trailing punctuation or from the cut at maxLength.
    while (result.endsWith(u'-'))
        result.chop(1);
    return result;
}

// Options count from 1, so 0 or less means none and is written as null, not as a number a reader
// could take for an option.
QJsonValue optionNumber(std::int32_t number) {
    return number > 0 ? QJsonValue(number) : QJsonValue(QJsonValue::Null);
}

// The flow holds its texts in code page 1251, so they are decoded here before they go into the
// JSON.
QJsonObject questionObject(const QuizFlow::AskedQuestion &question) {
    QJsonArray options, order;
    for (const std::string &option : question.options)
        options.append(decodeCp1251(option));
    for (const std::int32_t number : question.order)
        order.append(number);
    return QJsonObject{
        {ResultFields::kNumber, question.number},
        {ResultFields::kText, decodeCp1251(question.text)},
        {ResultFields::kOptions, options},
        {ResultFields::kOrder, order},
        {ResultFields::kChosen, optionNumber(question.chosen)},
        {ResultFields::kRightOption, optionNumber(question.rightOption())},
        {ResultFields::kRight, question.right},
    };
}

} // namespace

// While the attempt runs, only answered questions are taken; once it is over, unanswered ones are
// too, and count as wrong. With 10 asked, 7 answered and 5 right, wrong is 2 during the attempt
// and 5 after it. The grade stays empty until the end. Calling this again replaces the earlier
// values.
void AttemptRecord::takeAttempt(const QuizFlow &flow) {
    questions.clear();
    for (const QuizFlow::AskedQuestion &question : flow.askedQuestions())
        if (flow.isOver() || question.answered)
            questions.push_back(question);
    right = 0;
    for (const QuizFlow::AskedQuestion &question : questions)
        right += question.right ? 1 : 0;
    wrong = std::int32_t(questions.size()) - right;
    grade =
        flow.isOver() ? QString::fromLatin1(QuizFlow::gradeFor(flow.state().Percent)) : QString();
}

std::string AttemptRecord::json() const {
    QJsonObject settingsObject;
    for (const auto &[key, value] : settings)
        settingsObject.insert(QString::fromStdString(key), QString::fromStdString(value));
    QJsonArray questionArray;
    for (const QuizFlow::AskedQuestion &question : questions)
        questionArray.append(questionObject(question));
    // QJsonObject keeps its keys sorted, so the order of this list does not show in the file.
    const QJsonObject record{
        {ResultFields::kStudent, student},
        {ResultFields::kClass, className},
        {ResultFields::kSubject, subject},
        {ResultFields::kFile, file},
        {ResultFields::kFileSha256, fileSha256},
        {ResultFields::kStarted, isoTime(started)},
        {ResultFields::kEnded, isoTime(ended)},
        {ResultFields::kEnd, QString::fromLatin1(endName(end))},
        {ResultFields::kHost, host},
        {ResultFields::kUser, user},
        {ResultFields::kRight, right},
        {ResultFields::kWrong, wrong},
        {ResultFields::kGrade, grade},
        {ResultFields::kSettings, settingsObject},
        // As text: a JSON reader may keep numbers as doubles, which hold 53 bits.
        {ResultFields::kSeed, QString::number(seed)},
        {ResultFields::kQuestions, questionArray},
    };
    return QJsonDocument(record).toJson(QJsonDocument::Indented).toStdString();
}

// Host "PC_7", process 4321 and student "Иванов Иван" give the start time followed by
// "-pc-7-4321-иванов-иван". Start time, host and process together keep apart the names of attempts
// run at the same moment on different computers or by different processes.
std::string AttemptRecord::fileStem(std::int64_t process) const {
    QString stem = started.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString hostSlug = slug(host, 30);
    // A host without letters or digits becomes "host", so the stem never has an empty part there.
    stem += u'-' + (hostSlug.isEmpty() ? QStringLiteral("host") : hostSlug);
    stem += u'-' + QString::number(process);
    const QString studentSlug = slug(student);
    if (!studentSlug.isEmpty())
        stem += u'-' + studentSlug;
    return stem.toStdString();
}

QString AttemptRecord::isoTime(const QDateTime &time) {
    // A local time prints in ISODate without its offset; converted to a fixed offset it carries
    // one, such as "+03:00", and stays the same moment.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

// The module quiz-sha256.so, beside the programs' folder, hashes with libcrypto
// (a 14 MB file in 8 ms, Qt's own hash takes 58); where it cannot be loaded,
// Qt's hash gives the same.
QString AttemptRecord::sha256Of(const QString &path) {
    using Entry = bool (*)(int, unsigned char *);
    static const Entry module = [] {
        const QString file = programFolder() + QStringLiteral("/" QUIZ_SHA256_MODULE);
        void *handle = ::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        return handle == nullptr ? nullptr : reinterpret_cast<Entry>(::dlsym(handle, "quizSha256"));
    }();
    QFile input(path);
    // Unbuffered, because the module reads from the bare handle, past any buffer of QFile's.
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    QByteArray digest;
    if (module != nullptr) {
        digest.resize(32);
        // A failure in the module gives an empty string, as an unreadable file does; Qt's hash
        // stands in only when the module could not be loaded.
        if (!module(input.handle(), reinterpret_cast<unsigned char *>(digest.data())))
            return {};
    } else {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&input))
            return {};
        digest = hash.result();
    }
    // 32 bytes become 64 lower-case hex digits, whichever way they were computed.
    return QString::fromLatin1(digest.toHex());
}

// There is no default case, so that a compiler can warn of an End left out; a value not listed is
// written as closed.
const char *AttemptRecord::endName(End end) {
    switch (end) {
    case End::Finished:
        return ResultFields::kEndFinished;
    case End::Time:
        return ResultFields::kEndTime;
    case End::Killed:
        return ResultFields::kEndKilled;
    case End::Closed:
        break;
    }
    return ResultFields::kEndClosed;
}
