#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace hl;

TEST(RandomTest, integerRangeExcludesTheTopAndFloatRangeStaysInside) {
    Random::seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; i++) {
        int v = Random::range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = Random::range(-1.5f, 1.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen, std::set<int>({2, 3, 4}));
    EXPECT_EQ(Random::range(3, 3), 3); // an empty range gives its start
    EXPECT_FLOAT_EQ(Random::range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, sameSeedSameSequence) {
    Random::seed(7);
    int a[5];
    for (int& v : a) v = Random::range(0, 1000000);
    Random::seed(7);
    for (int v : a) EXPECT_EQ(Random::range(0, 1000000), v);
    EXPECT_EQ(Random::currentSeed(), 7u);
}
