#pragma once

#include "core/QuizFlow.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One attempt at a test as its result file keeps it, for the teacher: who,
// what, when, where, the counts and grade the window showed, and each question
// asked with the options as shown and the one chosen, so that a later reader
// can recompute every count and the grade.
class AttemptRecord {
  public:
    // Killed: the program ended before the attempt could be written (its journal
    // holds the answers up to then), as the journal marks an attempt under way.
    enum class End { Finished, Time, Closed, Killed };

    QString student;
    QString className;
    QString subject; // the menu's caption
    QString file;    // the question file's name
    QString fileSha256;
    QDateTime started;
    QDateTime ended;
    End end = End::Finished;
    QString host;
    QString user;
    std::vector<std::pair<std::string, std::string>> settings; // UTF-8, as read
    std::uint64_t seed = 0;
    // Windows-1251 texts, as the flow keeps them.
    std::vector<QuizFlow::AskedQuestion> questions;
    std::int32_t right = 0;
    std::int32_t wrong = 0;
    QString grade;

    // The questions and counts of the flow's attempt as it stands: every
    // question asked once it is over, the questions answered while it is not
    // (a window closed mid-test, whose grade is then empty, as the window's is).
    void takeAttempt(const QuizFlow &flow);

    // UTF-8 JSON.
    std::string json() const;
    // A name that no other attempt takes: the start's date and time, host,
    // process and a slug of the student's name, as "20261225-094500-pc12-4711-ivanov-ivan".
    std::string fileStem(std::int64_t process) const;

    // "2026-12-25T09:45:00+03:00".
    static QString isoTime(const QDateTime &time);
    // The SHA-256 of a file's bytes in hex, empty when it cannot be read.
    static QString sha256Of(const QString &path);
    static const char *endName(End end);
};
