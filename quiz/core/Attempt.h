#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One question of an attempt as the quiz asked it: its place in the file, its
// text, the number in the file of the option chosen (none when it was not
// answered) and that option's text, and the number of the right one (none
// when the answer line names no option).
struct AskedQuestion {
    int number = 0;
    QString text;
    std::optional<int> chosen;
    QString chosenText;
    std::optional<int> rightOption;
    bool right = false;
};

// What a report needs of one attempt at a test, as its result file holds it;
// path names that file.
struct Attempt {
    std::string path;
    // Of the file, as the system tells: the login of its owner (its number
    // when it has no login) and when it was last changed.
    QString owner;
    std::int64_t changedUtcMs = 0;
    QString student;
    QString className;
    QString subject;
    QString file;
    QString fileSha256;
    QString started; // ISO 8601 with the UTC offset, as written
    std::int64_t startedUtcMs = 0;
    std::int64_t endedUtcMs = 0;
    QString end; // "finished", "time" or "closed"
    QString host;
    QString user; // the login the quiz ran under, as written
    int right = 0;
    int wrong = 0;
    QString grade;
    std::vector<AskedQuestion> questions;
};
