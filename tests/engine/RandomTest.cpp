/*
 * Checks the bounds and repeatability of the random number generator, with fixed seeds so that a
 * test draws the same numbers on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, IntegerRangeExcludesItsMaximumAndReachesEveryOtherValue) {
    Engine::Random random{7};
    std::set<int> seen;
    // With just four possible values, 2000 draws make it practically certain that none is missed
    // by chance.
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
    Engine::Random random{7};
    EXPECT_EQ(random.Range(5, 5), 5);
    // A maximum below the minimum counts as empty too.
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Engine::Random random{11};
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Range(-2.0f, 2.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 2.0f);
    }
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SameSeedRepeatsTheSequence) {
    Engine::Random a{42}, b{42}, c{43};
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int x = a.Range(0, 1'000'000);
        EXPECT_EQ(x, b.Range(0, 1'000'000));
        // One difference is enough, since different seeds may still agree on single draws.
        differs |= x != c.Range(0, 1'000'000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
