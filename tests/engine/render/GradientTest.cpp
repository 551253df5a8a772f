/*
 * Checks colour and alpha lookup in a gradient, whose two key lists are blended independently.
 */
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(Gradient, blendsBetweenKeysAndHoldsAtTheEnds) {
    // Keys out of order on purpose: the gradient sorts them.
    Gradient g({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.25f}, {{0, 1, 0}, 0.75f}}, {{0.0f, 0.5f}, {1.0f, 1.0f}});
    struct Case {
        float t;
        glm::vec4 expected;
    };
    // At 0.875 the colour is halfway from green at 0.75 to blue at 1, while alpha, rising from 0
    // at 0.5 to 1 at 1, is 0.375 / 0.5 = 0.75.
    for (auto c : {Case{-1, {1, 0, 0, 0}}, Case{0.1f, {1, 0, 0, 0}}, Case{0.25f, {1, 0, 0, 0}},
                   Case{0.5f, {0.5f, 0.5f, 0, 0}}, Case{0.75f, {0, 1, 0, 0.5f}},
                   Case{0.875f, {0, 0.5f, 0.5f, 0.75f}}, Case{1, {0, 0, 1, 1}}, Case{7, {0, 0, 1, 1}}}) {
        glm::vec4 v = g.evaluate(c.t);
        EXPECT_NEAR(glm::distance(v, c.expected), 0, 1e-5f) << "t=" << c.t;
    }
}

TEST(Gradient, fixedModeStepsAndEmptyIsWhite) {
    Gradient fixed({{{1, 0, 0}, 0}, {{0, 1, 0}, 0.5f}}, {}, Gradient::Mode::Fixed);
    EXPECT_EQ(fixed.evaluate(0.49f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(fixed.evaluate(0.5f), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(Gradient().evaluate(0.3f), glm::vec4(1));
    // NaN gives the first key.
    EXPECT_EQ(Gradient::between({0, 0, 0, 1}, {1, 1, 1, 0}).evaluate(std::nanf("")), glm::vec4(0, 0, 0, 1));
}
