/*
 * Adds up the attempts in one pass into maps keyed by grade, by file hash, and by hash and
 * question number, then turns the maps into sorted lists. Names and texts that vary between
 * attempts are settled by vote, which leans on the attempts coming in the order started. Marks and
 * grades are taken as the attempts carry them, so they match the answers only if ResultsReview has
 * already recomputed them.
 */
#include "results/ResultsSummary.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

// "2" < "3" < "10" < "A" < "B": numbers first, by value.
bool gradeBefore(const QString &a, const QString &b) {
    // Text order alone would put "10" before "2". Numbers of equal value, such as "2" and "2.0",
    // fall back to text order, and an empty grade, being no number, follows the numbers.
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

// How often each of a few texts was given; the one given most wins, the later
// of two given as often.
class Votes {
  public:
    // last is the running number of the text's latest vote. After A, B, A, B both have 2 votes,
    // with last 3 and 4, so B wins; no two texts share a last, so there is always a single winner.
    void add(const QString &text) {
        Count &count = counts_[text];
        ++count.times;
        count.last = ++added_;
    }
    QString winner() const {
        const std::pair<const QString, Count> *best = nullptr;
        for (const auto &entry : counts_)
            if (best == nullptr || entry.second.times > best->second.times ||
                (entry.second.times == best->second.times && entry.second.last > best->second.last))
                best = &entry;
        return best == nullptr ? QString() : best->first;
    }

  private:
    struct Count {
        std::size_t times = 0;
        std::size_t last = 0;
    };
    std::map<QString, Count> counts_;
    std::size_t added_ = 0;
};

struct Tally {
    ResultsSummary::Question question;
    Votes texts;
    std::map<int, WrongChoice> wrong; // by the option's number in the file
};

} // namespace

ResultsSummary::ResultsSummary(const std::vector<Attempt> &attempts) {
    std::map<QString, int> grades;
    std::map<QString, Votes> names;              // by SHA-256
    std::map<QString, std::size_t> fileAttempts; // by SHA-256
    std::map<std::pair<QString, int>, Tally> tallies;
    for (const Attempt &attempt : attempts) {
        ++grades[attempt.grade];
        names[attempt.fileSha256].add(attempt.file);
        ++fileAttempts[attempt.fileSha256];
        for (const AskedQuestion &asked : attempt.questions) {
            Tally &tally = tallies[{attempt.fileSha256, asked.number}];
            Question &question = tally.question;
            tally.texts.add(asked.text);
            ++question.asked;
            // A blank answer counts in asked but not in answered, so it lowers neither the share
            // answered right nor adds a wrong choice.
            if (!asked.chosen)
                continue;
            ++question.answered;
            if (asked.right) {
                ++question.answeredRight;
            } else {
                WrongChoice &choice = tally.wrong[*asked.chosen];
                ++choice.chosen;
                // Overwritten each time, so the text kept is that of the latest attempt that chose
                // this option.
                choice.text = asked.chosenText;
            }
        }
    }
    for (const auto &[grade, count] : grades)
        grades_.push_back({grade, count});
    std::sort(grades_.begin(), grades_.end(),
              [](const Grade &a, const Grade &b) { return gradeBefore(a.grade, b.grade); });

    std::map<QString, QString> fileNames;
    std::set<QString> namesSeen;
    for (const auto &[sha, votes] : names) {
        fileNames[sha] = votes.winner();
        // The insert stands first so that it happens even once namesShared_ is true.
        namesShared_ = !namesSeen.insert(fileNames[sha]).second || namesShared_;
    }
    for (auto &[key, tally] : tallies) {
        Question question = std::move(tally.question);
        question.fileSha256 = key.first;
        question.file = fileNames[key.first];
        question.number = key.second;
        question.text = tally.texts.winner();
        for (const auto &[option, choice] : tally.wrong) {
            // The map runs from the lowest option up and only a higher count replaces the choice:
            // with options 1 and 3 chosen 4 times each, 1 stays.
            if (choice.chosen > question.wrongOptionChosen) {
                question.wrongOption = option;
                question.wrongOptionText = choice.text;
                question.wrongOptionChosen = choice.chosen;
            }
        }
        questions_.push_back(std::move(question));
    }
    // Past the bound, the questions of the files fewest attempts were at go.
    if (questions_.size() > kMaxQuestions) {
        // Among files with equally many attempts the order by hash and number is kept, so a file
        // that straddles the bound loses its highest numbers. Of 1200 questions, 200 go.
        std::stable_sort(questions_.begin(), questions_.end(),
                         [&](const Question &a, const Question &b) {
                             return fileAttempts[a.fileSha256] > fileAttempts[b.fileSha256];
                         });
        questionsLeftOut_ = questions_.size() - kMaxQuestions;
        questions_.resize(kMaxQuestions);
    }
    std::sort(questions_.begin(), questions_.end(), [](const Question &a, const Question &b) {
        if (const int order = a.file.compare(b.file))
            return order < 0;
        // Keeps the questions of two files with one name from mixing.
        if (a.fileSha256 != b.fileSha256)
            return a.fileSha256 < b.fileSha256;
        return a.number < b.number;
    });
}
