#pragma once

#include "core/Attempt.h"

#include <QString>

#include <vector>

// What the attempts add up to: how many got each grade, and for each question
// (a question file's name and the question's number in it) how it was answered.
class ResultsSummary {
  public:
    struct Grade {
        QString grade;
        int attempts = 0;
    };

    struct Question {
        QString file;
        int number = 0;
        QString text; // as the latest attempt that asked it shows it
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

    // attempts in the order they started, so that the latest text of a question wins.
    explicit ResultsSummary(const std::vector<Attempt> &attempts);

    // In the order of the grades' numbers ("2" before "10"), then of their texts.
    const std::vector<Grade> &grades() const { return grades_; }
    // By file, then by number.
    const std::vector<Question> &questions() const { return questions_; }

  private:
    std::vector<Grade> grades_;
    std::vector<Question> questions_;
};
