#include "ui/SliderAnimation.h"
#include "tests/ui/MotionFixture.h"

namespace hl {
namespace {

class SliderAnimationTest : public test::MotionFixture {
protected:
    SliderAnimation& slider(glm::vec2 at) {
        auto& box = inactiveBox("SwipeHand", at);
        hand = &ui::createUiObject(scene, "Image", &box.transform()).gameObject().addComponent<ui::Image>();
        auto& s = box.gameObject().addComponent<SliderAnimation>();
        s.oneDirectionMoveTime = 1;
        s.size = {400, 100};
        s.images.emplace_back(hand);
        rect = &box;
        return s;
    }
    ui::Image* hand = nullptr;
    ui::RectTransform* rect = nullptr;
};

// With T = 1 and a swipe 400 wide from x = 100: right to 200 in 0.5 s, left to 0 in 1 s, back to
// 100 in 0.1 s, a rest of 3 s; the images vanish 1.5 s into each swipe.
TEST_F(SliderAnimationTest, swipesRightThenLeftThenRestsAndRepeatsWhilePaused) {
    slider({100, 20});
    Time::setTimeScale(0);
    rect->gameObject().setActive(true);
    struct Sample {
        float time, x, alpha;
    };
    // Each move is sampled on its last frame; the images go when the left slide ends.
    const float frame = 1.0f / 60;
    const Sample samples[] = {{0.5f - frame, 200, 1}, {1.5f - frame, 0, 1}, {1.6f + frame, 100, 0},
                              {4.5f - frame, 100, 0}, {5 - frame, 200, 1},  {6 - frame, 0, 1},
                              {6.1f + frame, 100, 0}};
    for (const Sample& s : samples) {
        runUntil(s.time);
        EXPECT_NEAR(rect->anchoredPosition.x, s.x, 4) << s.time;
        EXPECT_EQ(rect->anchoredPosition.y, 20) << s.time;
        EXPECT_EQ(hand->color, glm::vec4(1, 1, 1, s.alpha)) << s.time;
    }
}

// Hidden mid-swipe it goes back to its place at once and stays there, so showing it again swipes
// from there, not from where it was cut short; moved while hidden, it swipes around its new place.
TEST_F(SliderAnimationTest, hiddenMidSwipeItReturnsAndEnabledAgainSwipesAroundItsPlace) {
    auto& s = slider({100, 0});
    rect->gameObject().setActive(true);
    runUntil(0.3f);
    ASSERT_GT(rect->anchoredPosition.x, 150);
    rect->gameObject().setActive(false);
    EXPECT_EQ(rect->anchoredPosition.x, 100);
    runUntil(1);
    EXPECT_EQ(rect->anchoredPosition.x, 100);
    rect->gameObject().setActive(true);
    EXPECT_EQ(s.defaultAnchorPosition, glm::vec2(100, 0));
    rect->gameObject().setActive(false);
    rect->anchoredPosition = {-300, 0};
    rect->gameObject().setActive(true);
    EXPECT_EQ(s.defaultAnchorPosition, glm::vec2(-300, 0));
    runUntil(1.5f - 1.0f / 60); // the end of the first move right
    EXPECT_NEAR(rect->anchoredPosition.x, -200, 4);
    EXPECT_EQ(hand->color.a, 1);
}

} // namespace
} // namespace hl
