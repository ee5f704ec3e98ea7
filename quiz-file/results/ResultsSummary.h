#pragma once

#include "core/Attempt.h"

#include <QString>

#include <vector>

// What the attempts add up to: how many got each grade, and for each question
// (of a question file, known by its SHA-256, not its name: another class's
// "1.dat" is another file; and the question's number in it) how it was answered.
class ResultsSummary {
  public:
    struct Grade {
        QString grade;
        int attempts = 0;
    };

    struct Question {
        QString file; // the name that most attempts at the file give it
        QString fileSha256;
        int number = 0;
        QString text; // as most attempts that asked it show it, the latest of equals
        int asked = 0;
        int answered = 0;
        int answeredRight = 0;
        // The wrong option chosen most (its number in the file, 0 when no
        // answer was wrong; the lower number of two chosen as often), its
        // text and how often it was chosen.
        int wrongOption = 0;
        QString wrongOptionText;
        int wrongOptionChosen = 0;
    };

    // attempts in the order they started. At most kMaxQuestions questions
    // are kept, of the files that most attempts were at.
    explicit ResultsSummary(const std::vector<Attempt> &attempts);
    static constexpr std::size_t kMaxQuestions = 1000;

    // In the order of the grades' numbers ("2" before "10"), then of their texts.
    const std::vector<Grade> &grades() const { return grades_; }
    // By file's name, then by its SHA-256, then by number.
    const std::vector<Question> &questions() const { return questions_; }
    // The questions past kMaxQuestions, left out.
    std::size_t questionsLeftOut() const { return questionsLeftOut_; }
    // Whether two question files of one name were answered.
    bool namesShared() const { return namesShared_; }

  private:
    std::vector<Grade> grades_;
    std::vector<Question> questions_;
    std::size_t questionsLeftOut_ = 0;
    bool namesShared_ = false;
};
