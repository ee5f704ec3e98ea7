/*
 * Turns the seed and the rules into a plan: which questions, in what order, each with its options'
 * order. One generator serves the draw, then the question shuffle, then each question's options in
 * turn, so adding, dropping or moving a random call changes the plan that a seed gives.
 */
#include "core/QuestionOrder.h"

#include <algorithm>
#include <numeric>

namespace {

class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound), by rejection so that no value is favoured.
    std::uint64_t below(std::uint64_t bound) {
        // For bound 10 the limit is 6: values 0 to 5 are drawn again, and those left are a
        // multiple of 10 in number. bound must not be 0.
        const std::uint64_t limit = -bound % bound; // 2^64 mod bound
        for (;;) {
            const std::uint64_t value = next();
            if (value >= limit)
                return value % bound;
        }
    }

  private:
    std::uint64_t state_;
};

// Fisher-Yates from the end: each place takes one of the items up to and including itself. Fewer
// than two items use no random number.
void shuffle(std::vector<std::int32_t> &items, SplitMix64 &random) {
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[random.below(i)]);
}

std::vector<std::int32_t> identity(std::size_t count) {
    std::vector<std::int32_t> items(count);
    std::iota(items.begin(), items.end(), 0);
    return items;
}

} // namespace

std::vector<PlannedQuestion>
QuestionOrder::arrange(const std::vector<std::int32_t> &optionCounts) const {
    SplitMix64 random(seed_);
    std::vector<std::int32_t> questions = identity(optionCounts.size());
    // A draw past the file's end asks every question: 5 of 3 gives 3, and the partial shuffle is
    // skipped.
    const std::size_t asked = rules_.draw > 0
                                  ? std::min(optionCounts.size(), std::size_t(rules_.draw))
                                  : questions.size();
    if (asked < questions.size()) {
        // A partial shuffle draws the first `asked` at random; sorted back,
        // they are asked in the file's order.
        for (std::size_t i = 0; i < asked; ++i)
            std::swap(questions[i], questions[i + random.below(questions.size() - i)]);
        questions.resize(asked);
        std::sort(questions.begin(), questions.end());
    }
    if (rules_.shuffleQuestions)
        shuffle(questions, random);

    std::vector<PlannedQuestion> plan;
    plan.reserve(questions.size());
    for (const std::int32_t index : questions) {
        // A negative count is taken as 0, since the cast would make it a huge size.
        PlannedQuestion question{index, identity(std::size_t(std::max(optionCounts[index], 0)))};
        if (rules_.shuffleOptions)
            shuffle(question.optionOrder, random);
        plan.push_back(std::move(question));
    }
    return plan;
}
