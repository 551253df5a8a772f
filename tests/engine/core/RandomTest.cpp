/*
 * Checks the integer and float draws of the shared generator and of separate streams: their
 * bounds, their repeatability from a seed, and their independence. The shared generator is static
 * state, so a test seeds it before drawing and depends on no test that ran earlier.
 */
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

// The generator's top value gives exactly 1, and a + (b - a) * 1 can round past b.
TEST(RandomTest, floatRangeNeverRoundsPastItsEnds) {
    const uint32_t kSeedWhoseFirstValueIsOne = 14784396;
    struct Case { float a, b; };
    // In these cases b - a needs a coarser float step than the ends: 183.7 moves in steps of
    // 2^-16, 91.9 in steps of 2^-17, so the difference can round up. The reversed pair covers a
    // descending range.
    for (auto c : {Case{-91.8378372f, 91.908432f}, Case{91.908432f, -91.8378372f}, Case{-51.8316154f, 40.6909485f}}) {
        // Seeded again for each case, because it is the first value after this seed that is 1.
        Random::seed(kSeedWhoseFirstValueIsOne);
        float v = Random::range(c.a, c.b);
        EXPECT_GE(v, std::min(c.a, c.b)) << c.a << " " << c.b;
        EXPECT_LE(v, std::max(c.a, c.b)) << c.a << " " << c.b;
    }
    Random::seed(kSeedWhoseFirstValueIsOne);
    EXPECT_EQ(Random::value(), 1.0f);
}

// A stream of its own neither moves the shared one nor is moved by it.
TEST(RandomTest, ownStreamLeavesTheSharedStreamAlone) {
    Random::seed(11);
    int expected[4];
    for (int& v : expected) v = Random::range(0, 1000000);

    Random::seed(11);
    RandomStream voices(99);
    RandomStream sameVoices(99);
    for (int v : expected) {
        voices.seed(5);
        // The comma expression reseeds the twin before it draws, so both streams give the first
        // value after seed 5.
        EXPECT_EQ(voices.range(0, 1000000), (sameVoices.seed(5), sameVoices.range(0, 1000000)));
        EXPECT_EQ(Random::range(0, 1000000), v);
    }
}
