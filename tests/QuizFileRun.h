#pragma once

#include <QStringList>

#include <string>

// quiz-file run by a test in the current folder: how it ended and what it printed.
struct Outcome {
    int exitCode = -1; // -1 when it crashed or did not finish
    std::string out;
    std::string err;
};

Outcome quizFile(const QStringList &arguments);
