#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One question of an attempt as the quiz asked it: its place in the file, its
// text, its options in the order shown with their numbers in the file, the
// number of the option chosen (none when it was not answered) and of the right one.
struct AskedQuestion {
    int number = 0;
    QString text;
    std::vector<QString> options;
    std::vector<int> order;
    std::optional<int> chosen;
    int rightOption = 0;
    bool right = false;

    // The text of the option with this number in the file; empty when none has it.
    QString optionText(int fileNumber) const {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == fileNumber)
                return options[i];
        return {};
    }
};

// One attempt at a test, as its result file holds it; path names that file.
struct Attempt {
    std::string path;
    QString student;
    QString className;
    QString subject;
    QString file;
    QString started; // ISO 8601 with the UTC offset, as written
    std::int64_t startedUtcMs = 0;
    QString end; // "finished", "time" or "closed"
    QString host;
    int right = 0;
    int wrong = 0;
    QString grade;
    std::vector<AskedQuestion> questions;
};
