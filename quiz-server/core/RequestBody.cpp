#include "server/RequestBody.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <initializer_list>

namespace {

// The largest place or option a request may name: far beyond any file.
constexpr double kMaxNumber = 1000000;

std::optional<QJsonObject> objectOf(const QByteArray &body,
                                    std::initializer_list<const char *> known, Refusal &refusal) {
    if (body.size() > RequestBody::kMaxBytes) {
        refusal = Refusal::BodyTooLarge;
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        refusal = Refusal::MalformedJson;
        return std::nullopt;
    }
    if (!document.isObject()) {
        refusal = Refusal::NotAnObject;
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isKnown = false;
        for (const char *name : known)
            isKnown = isKnown || it.key() == QLatin1String(name);
        if (!isKnown) {
            refusal = Refusal::UnknownField;
            return std::nullopt;
        }
    }
    return object;
}

bool text(const QJsonObject &object, const char *name, bool required, QString &into,
          Refusal &refusal) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined()) {
        if (required)
            refusal = Refusal::MissingField;
        return !required;
    }
    if (!value.isString()) {
        refusal = Refusal::WrongType;
        return false;
    }
    into = value.toString();
    return true;
}

bool number(const QJsonObject &object, const char *name, int &into, Refusal &refusal) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined()) {
        refusal = Refusal::MissingField;
        return false;
    }
    const double n = value.toDouble(-1);
    if (!value.isDouble() || n != std::floor(n) || n < 0 || n > kMaxNumber) {
        refusal = Refusal::WrongType;
        return false;
    }
    into = int(n);
    return true;
}

} // namespace

namespace RequestBody {

std::optional<NewAttempt> newAttempt(const QByteArray &body, Refusal &refusal) {
    const auto object = objectOf(body, {"subject", "code", "student", "class"}, refusal);
    NewAttempt request;
    if (!object || !text(*object, "subject", true, request.subject, refusal) ||
        !text(*object, "code", true, request.code, refusal) ||
        !text(*object, "student", false, request.student, refusal) ||
        !text(*object, "class", false, request.className, refusal))
        return std::nullopt;
    return request;
}

std::optional<Answer> answer(const QByteArray &body, Refusal &refusal) {
    const auto object = objectOf(body, {"place", "option"}, refusal);
    Answer request;
    if (!object || !number(*object, "place", request.place, refusal) ||
        !number(*object, "option", request.option, refusal))
        return std::nullopt;
    return request;
}

bool empty(const QByteArray &body, Refusal &refusal) {
    return body.trimmed().isEmpty() || objectOf(body, {}, refusal).has_value();
}

} // namespace RequestBody
