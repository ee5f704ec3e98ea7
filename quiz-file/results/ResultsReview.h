#pragma once

#include "core/Attempt.h"

#include <QString>

#include <cstdint>
#include <vector>

class WarningFold;

// What the report does not take on trust. A result file is written by the
// quiz on the student's account, so a student can rewrite it: the report
// recomputes each attempt's marks, counts and grade from its answers, by the
// quiz's own grading, and flags the files that say otherwise, whose owner is
// not the login they name, that were changed long after the attempt ended,
// that show a question otherwise than the other attempts at the same question
// file (known by its SHA-256) show it, and the students with more than one
// attempt at a file. It also keeps the
// report within a size budget: a file's questions past kMaxQuestions and texts
// past kMaxTextLength characters are left out, and what was left out is said.
class ResultsReview {
  public:
    enum class Kind { Figures, Owner, ChangedLate, Text, Repeated, LeftOut };
    struct Flag {
        std::size_t attempt; // its index in the attempts
        Kind kind;
        QString text; // what is wrong, the student named
    };
    struct Repeat {
        int number = 1; // of the student's attempts at the file, from 1, in the order started
        int of = 1;
    };

    // A test's result files hold a few dozen questions; these bounds keep a
    // forged file of 16 MiB to a page of a few hundred kilobytes.
    static constexpr std::size_t kMaxQuestions = 300;
    static constexpr qsizetype kMaxTextLength = 300;
    // A file changed later than this after its attempt ended is flagged: the
    // quiz writes it at once.
    static constexpr std::int64_t kLateMs = std::int64_t{10} * 60 * 1000;
    // A flag of texts that differ names at most this many questions.
    static constexpr std::size_t kMaxTextsNamed = 10;

    // attempts in the order they started; their marks, counts and grades are
    // set to those their answers give, and their texts cut to the budget.
    explicit ResultsReview(std::vector<Attempt> &attempts);

    // By attempt, then by kind.
    const std::vector<Flag> &flags() const { return flags_; }
    // What the budget left out, of Kind::LeftOut.
    const std::vector<Flag> &leftOut() const { return leftOut_; }
    // The attempts' indexes grouped by student (name, then class), each
    // student's in the order started.
    const std::vector<std::size_t> &byStudent() const { return byStudent_; }
    Repeat repeatOf(std::size_t attempt) const { return repeats_[attempt]; }

    // The flags and what was left out, as folded warnings: "FILE: warning:
    // STUDENT: TEXT".
    void print(const std::vector<Attempt> &attempts, WarningFold &warnings) const;
    // What the flags of a kind have in common, as a heading says it.
    static QString kindName(Kind kind);

    // "Anna (7A)", or "Anna" without a class.
    static QString studentOf(const Attempt &attempt);
    // The grade that answers give, "" for an attempt that never ended
    // (the window closed), as the quiz shows it.
    static QString gradeOf(const Attempt &attempt, int right);

  private:
    std::vector<Flag> flags_;
    std::vector<Flag> leftOut_;
    std::vector<std::size_t> byStudent_;
    std::vector<Repeat> repeats_;
};
