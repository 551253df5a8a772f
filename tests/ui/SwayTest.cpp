#include "tests/ui/MotionFixture.h"
#include "ui/ToAndFro.h"
#include "ui/TranslateTween.h"

namespace hl {
namespace {

class SwayTest : public test::MotionFixture {};

// Both sway without a rest, one move per T of real time: ToAndFro between +d and −d on x,
// TranslateTween 50 above and below its place at enable time on y.
TEST_F(SwayTest, eachReachesItsEndsEveryHalfPeriodWhilePaused) {
    auto& fro = inactiveBox("ArrowHint", {0, 300});
    auto& a = fro.gameObject().addComponent<ToAndFro>();
    a.oneDirectionMoveTime = 1;
    a.distance = 30;
    auto& bob = inactiveBox("Dot", {40, 100});
    bob.gameObject().addComponent<TranslateTween>().oneDirectionMoveTime = 1;
    Time::setTimeScale(0);
    fro.gameObject().setActive(true);
    bob.gameObject().setActive(true);

    struct Sample {
        float time;
        glm::vec2 fro, bob;
    };
    const float f = 1.0f / 60;
    const Sample samples[] = {{1 - f, {30, 300}, {40, 150}},
                              {2 - f, {-30, 300}, {40, 50}},
                              {3 - f, {30, 300}, {40, 150}},
                              {4 - f, {-30, 300}, {40, 50}}};
    for (const Sample& s : samples) {
        runUntil(s.time);
        EXPECT_NEAR(fro.anchoredPosition.x, s.fro.x, 0.2f) << s.time;
        EXPECT_EQ(fro.anchoredPosition.y, s.fro.y) << s.time;
        EXPECT_EQ(bob.anchoredPosition.x, s.bob.x) << s.time;
        EXPECT_NEAR(bob.anchoredPosition.y, s.bob.y, 0.2f) << s.time;
    }
}

// Hidden mid-bob, the bob goes back to its place, so showing it again bobs around the same place
// however often it is cut short.
TEST_F(SwayTest, aBobCutShortReturnsToItsPlace) {
    auto& dot = inactiveBox("Dot", {40, 100});
    dot.gameObject().addComponent<TranslateTween>().oneDirectionMoveTime = 1;
    for (int i = 0; i < 3; ++i) {
        dot.gameObject().setActive(true);
        runUntil(Time::unscaledTime() + 0.6f);
        ASSERT_GT(dot.anchoredPosition.y, 130) << i;
        dot.gameObject().setActive(false);
        EXPECT_EQ(dot.anchoredPosition, glm::vec2(40, 100)) << i;
        runUntil(Time::unscaledTime() + 1);
        EXPECT_EQ(dot.anchoredPosition, glm::vec2(40, 100)) << i;
    }
}

} // namespace
} // namespace hl
