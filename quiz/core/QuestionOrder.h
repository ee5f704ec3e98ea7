#pragma once

#include <cstdint>
#include <vector>

// One question as an attempt asks it: its index in the file (from 0) and its
// options' indexes in the file (from 0) in the order shown.
struct PlannedQuestion {
    std::int32_t index = 0;
    std::vector<std::int32_t> optionOrder;
};

// The order in which an attempt asks the questions and shows their options: the
// file's order, or a shuffled draw. The same seed always gives the same order,
// on every machine: the random numbers come from a fixed generator (SplitMix64)
// and no library distribution.
class QuestionOrder {
  public:
    struct Rules {
        bool shuffleQuestions = false;
        bool shuffleOptions = false;
        std::int32_t draw = 0; // 0: every question
    };

    QuestionOrder(Rules rules, std::uint64_t seed) : rules_(rules), seed_(seed) {}

    // The questions to ask, for a file whose questions have these option counts:
    // each question at most once, each with all of its options once.
    //   file's order, counts {2, 3}      -> {0, {0, 1}}, {1, {0, 1, 2}}
    //   draw 1 of {2, 3}, seed s         -> one of them, always the same for s
    std::vector<PlannedQuestion> arrange(const std::vector<std::int32_t> &optionCounts) const;

    const Rules &rules() const { return rules_; }
    std::uint64_t seed() const { return seed_; }

  private:
    Rules rules_;
    std::uint64_t seed_;
};
