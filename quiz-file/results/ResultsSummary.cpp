#include "results/ResultsSummary.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// "2" < "3" < "10" < "A" < "B": numbers first, by value.
bool gradeBefore(const QString &a, const QString &b) {
    bool aNumber = false;
    bool bNumber = false;
    const double aValue = a.toDouble(&aNumber);
    const double bValue = b.toDouble(&bNumber);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber && aValue != bValue)
        return aValue < bValue;
    return a < b;
}

struct WrongChoice {
    int chosen = 0;
    QString text;
};

struct Tally {
    ResultsSummary::Question question;
    std::map<int, WrongChoice> wrong; // by the option's number in the file
};

} // namespace

ResultsSummary::ResultsSummary(const std::vector<Attempt> &attempts) {
    std::map<QString, int> grades;
    std::map<std::pair<QString, int>, Tally> tallies;
    for (const Attempt &attempt : attempts) {
        ++grades[attempt.grade];
        for (const AskedQuestion &asked : attempt.questions) {
            Tally &tally = tallies[{attempt.file, asked.number}];
            Question &question = tally.question;
            question.text = asked.text;
            ++question.asked;
            if (!asked.chosen)
                continue;
            ++question.answered;
            if (asked.right) {
                ++question.answeredRight;
            } else {
                WrongChoice &choice = tally.wrong[*asked.chosen];
                ++choice.chosen;
                choice.text = asked.chosenText;
            }
        }
    }
    for (const auto &[grade, count] : grades)
        grades_.push_back({grade, count});
    std::sort(grades_.begin(), grades_.end(),
              [](const Grade &a, const Grade &b) { return gradeBefore(a.grade, b.grade); });
    for (auto &[key, tally] : tallies) {
        Question question = std::move(tally.question);
        question.file = key.first;
        question.number = key.second;
        for (const auto &[option, choice] : tally.wrong) {
            if (choice.chosen > question.wrongOptionChosen) {
                question.wrongOption = option;
                question.wrongOptionText = choice.text;
                question.wrongOptionChosen = choice.chosen;
            }
        }
        questions_.push_back(std::move(question));
    }
}
