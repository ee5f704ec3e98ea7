#pragma once

#include "server/Refusal.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The bodies of the requests that carry one, read strictly: a JSON object with
// exactly the known fields, each of its type; anything else is refused.
namespace RequestBody {

constexpr qsizetype kMaxBytes = 64 * 1024;

struct NewAttempt {
    QString subject;
    QString code;
    QString student; // optional: empty when not given
    QString className;
};

struct Answer {
    int place = 0;
    int option = 0;
};

//   {"subject": "1.dat", "code": "123456"}            -> subject, code; no names
//   {"subject": 1, "code": "1"}                       -> WrongType
std::optional<NewAttempt> newAttempt(const QByteArray &body, Refusal &refusal);
//   {"place": 1, "option": 2}                         -> {1, 2}
//   {"place": 1.5, "option": 2}, {"place": 1}         -> WrongType, MissingField
std::optional<Answer> answer(const QByteArray &body, Refusal &refusal);
// The body of a request that takes none: empty or {}.
bool empty(const QByteArray &body, Refusal &refusal);

} // namespace RequestBody
