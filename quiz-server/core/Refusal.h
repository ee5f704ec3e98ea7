#pragma once

#include <QString>

// Why the server refuses a request, each with its HTTP status and the Russian
// text that the student's program shows.
enum class Refusal {
    None,
    MalformedJson,
    NotAnObject,
    UnknownField,
    MissingField,
    WrongType,
    BodyTooLarge,
    UnknownSubject,
    WrongCode,
    NoAttemptsLeft,
    NameRequired,
    NameTooLong,
    OptionOutOfRange,
    NotFound,
    NoPicture,
    WrongToken,
    TeacherOnly,
    AttemptEnded,
    NotCurrentPlace,
    AlreadyAnswered,
    NotEnded,
    TooManyAttempts,
    TooManyRequests,
    StoreFailed,
};

struct RefusalText {
    int status;
    const char *text; // UTF-8
};

RefusalText refusalText(Refusal refusal);
