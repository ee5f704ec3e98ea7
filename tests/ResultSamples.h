#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <string>

// Result files as the quiz writes them, for the tests of their reader and reports.
namespace ResultSamples {

// A question asked with the options 1, 2, 3 shown in the order 2, 3, 1; the
// right one is 2, chosen is the option's number or none.
QJsonObject question(int number, std::optional<int> chosen, const QString &text = "Question?");

// An attempt of student at 1.dat, started at started, with its questions;
// right and wrong counted from them.
QJsonObject attempt(const QString &student, const QString &started, const QString &grade,
                    const QJsonArray &questions);

std::string bytesOf(const QJsonObject &object);

} // namespace ResultSamples
