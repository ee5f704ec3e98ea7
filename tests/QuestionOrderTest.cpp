/*
 * Checks how QuestionOrder turns rules, a seed and a list of option counts into a plan. arrange()
 * takes one count per question, and a planned question carries its index in the file and an order
 * of its option numbers. Some tests pin exact results for a fixed seed; others run 1000 seeds and
 * gather which outcomes occur at all. The seeds are constants, so a failure can be repeated.
 */
#include "core/QuestionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using Rules = QuestionOrder::Rules;
using Counts = std::vector<std::int32_t>;

std::vector<std::int32_t> indexes(const std::vector<PlannedQuestion> &plan) {
    std::vector<std::int32_t> result;
    result.reserve(plan.size());
    for (const PlannedQuestion &question : plan)
        result.push_back(question.index);
    return result;
}

TEST(QuestionOrderTest, FileOrderAsksEveryQuestionWithItsOptionsInPlace) {
    // The counts differ so that plan[1] shows whose options it holds: question 1 has 3 options,
    // hence 0, 1, 2.
    const auto plan = QuestionOrder(Rules{}, 42).arrange({2, 3, 1});
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(indexes(plan), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(plan[1].optionOrder, (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(QuestionOrderTest, TheSameSeedGivesTheSameOrderAndAnotherSeedAnother) {
    const Rules all{true, true, 5};
    const Counts counts(20, 4);
    const auto first = QuestionOrder(all, 7).arrange(counts);
    const auto again = QuestionOrder(all, 7).arrange(counts);
    const auto other = QuestionOrder(all, 8).arrange(counts);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(indexes(first), indexes(again));
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].optionOrder, again[i].optionOrder);
    // Two seeds may give the same order, so this holds for 7 and 8 in particular. Five of 20
    // questions can be drawn in 20*19*18*17*16 = 1860480 orders, which makes a match unlikely.
    EXPECT_NE(indexes(first), indexes(other));
}

// A fixed seed's draw, written out: the generator and the shuffle are ours, so
// the order cannot change with the compiler or the standard library.
TEST(QuestionOrderTest, AFixedSeedGivesAFixedOrderOnEveryMachine) {
    const auto plan = QuestionOrder(Rules{true, true, 3}, 2026).arrange(Counts(6, 3));
    std::vector<std::vector<std::int32_t>> shown;
    shown.reserve(plan.size());
    for (const PlannedQuestion &question : plan)
        shown.push_back(question.optionOrder);
    EXPECT_EQ(indexes(plan), (std::vector<std::int32_t>{4, 2, 1}));
    // The outer list follows the order asked: question 4 comes first and shows its option 1 in the
    // first place, then 2, then 0.
    EXPECT_EQ(shown, (std::vector<std::vector<std::int32_t>>{{1, 2, 0}, {2, 0, 1}, {0, 1, 2}}));
}

TEST(QuestionOrderTest, OverManySeedsEveryOptionReachesEveryPlaceAndEveryQuestionEveryPosition) {
    constexpr int kQuestions = 6, kOptions = 4;
    // [option][place] and [question][position]
    int optionPlaces[kOptions][kOptions] = {};
    int questionPositions[kQuestions][kQuestions] = {};
    for (std::uint64_t seed = 0; seed < 1000; ++seed) {
        // A draw of 0 sets no limit, so all six questions are planned.
        const auto plan =
            QuestionOrder(Rules{true, true, 0}, seed).arrange(Counts(kQuestions, kOptions));
        ASSERT_EQ(plan.size(), std::size_t(kQuestions));
        for (int position = 0; position < kQuestions; ++position) {
            ++questionPositions[plan[position].index][position];
            const auto &order = plan[position].optionOrder;
            // This must come before the counting below, which uses the entries of order as array
            // indexes; a failed ASSERT leaves the test first.
            ASSERT_TRUE(std::is_permutation(order.begin(), order.end(),
                                            std::vector<std::int32_t>{0, 1, 2, 3}.begin()));
            for (int place = 0; place < kOptions; ++place)
                ++optionPlaces[order[place]][place];
        }
    }
    // The 1000 seeds give 6000 option orders, about 1500 for each option in each place, and about
    // 167 for each question in each position. Asking only for more than 0 tests that a place can
    // be reached, not that the draw is even.
    for (int option = 0; option < kOptions; ++option)
        for (int place = 0; place < kOptions; ++place)
            EXPECT_GT(optionPlaces[option][place], 0) << "option " << option << " place " << place;
    for (int question = 0; question < kQuestions; ++question)
        for (int position = 0; position < kQuestions; ++position)
            EXPECT_GT(questionPositions[question][position], 0)
                << "question " << question << " position " << position;
}

TEST(QuestionOrderTest, ADrawNeverRepeatsAQuestionAndKeepsTheFileOrderUnlessShuffled) {
    struct Case {
        Rules rules;
        std::size_t questions;
        std::size_t asked;
    };
    // clang-format off
    const Case cases[] = {
        //  shuffle q  shuffle o  draw   questions  asked
        {{  false,     false,     3},    10,        3},
        {{  true,      false,     3},    10,        3},
        {{  false,     true,      10},   10,        10},
        {{  true,      true,      50},   10,        10},
        {{  false,     false,     1},    1,         1},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << row.rules.draw << " of " << row.questions
                                        << ", shuffled " << row.rules.shuffleQuestions);
        std::set<std::int32_t> everDrawn;
        for (std::uint64_t seed = 0; seed < 1000; ++seed) {
            const auto drawn =
                indexes(QuestionOrder(row.rules, seed).arrange(Counts(row.questions, 2)));
            ASSERT_EQ(drawn.size(), row.asked);
            // A set drops duplicates, so a repeated question would make it smaller than the draw.
            // A draw larger than the file is cut to it: 50 of 10 asks 10.
            ASSERT_EQ(std::set<std::int32_t>(drawn.begin(), drawn.end()).size(), row.asked);
            if (!row.rules.shuffleQuestions) {
                ASSERT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
            }
            // Gathers the draws of all seeds, to show that a draw of 3 is not always taken from
            // the same few questions.
            everDrawn.insert(drawn.begin(), drawn.end());
        }
        EXPECT_EQ(everDrawn.size(), row.questions); // every question can be drawn
    }
}

} // namespace
