/*
 * Builds sample attempts in memory and turns them into JSON text: questions go into an attempt,
 * and bytesOf gives the bytes that a test feeds to the reader or writes to a file.
 */
#include "ResultSamples.h"

#include <QJsonDocument>

namespace ResultSamples {

// Comparing the optional itself with 2 lets an unanswered question through: with no choice, chosen
// becomes JSON null and right is false.
QJsonObject question(int number, std::optional<int> chosen, const QString &text) {
    return QJsonObject{
        {"number", number},
        {"text", text},
        {"options", QJsonArray{"two", "three", "one"}},
        {"order", QJsonArray{2, 3, 1}},
        {"chosen", chosen ? QJsonValue(*chosen) : QJsonValue(QJsonValue::Null)},
        {"right_option", 2},
        {"right", chosen == 2},
    };
}

QJsonObject attempt(const QString &student, const QString &started, const QString &grade,
                    const QJsonArray &questions) {
    // An unanswered question ends up among the wrong ones, since wrong is the size less right:
    // answers 2, 3 and none give right 1 and wrong 2.
    int right = 0;
    for (const QJsonValue asked : questions)
        right += asked.toObject().value("right").toBool() ? 1 : 0;
    return QJsonObject{
        {"student", student},
        {"class", "7A"},
        {"subject", "Informatics"},
        {"file", "1.dat"},
        {"file_sha256", QString(64, '0')},
        {"started", started},
        {"ended", started},
        {"end", "finished"},
        {"host", "pc-1"},
        {"user", "pupil"},
        {"right", right},
        {"wrong", static_cast<int>(questions.size()) - right},
        {"grade", grade},
        {"settings", QJsonObject{{"shuffle_options", true}}},
        {"seed", 7},
        {"questions", questions},
    };
}

std::string bytesOf(const QJsonObject &object) {
    return QJsonDocument(object).toJson().toStdString();
}

} // namespace ResultSamples
