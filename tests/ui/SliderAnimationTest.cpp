#include "tests/ui/MotionFixture.h"
#include "ui/SliderAnimation.h"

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

TEST_F(SliderAnimationTest, enabledAgainItSwipesAroundItsNewPlace) {
    auto& s = slider({100, 0});
    rect->gameObject().setActive(true);
    runUntil(0.3f);
    rect->gameObject().setActive(false);
    runUntil(2);
    rect->anchoredPosition = {-300, 0};
    rect->gameObject().setActive(true);
    EXPECT_EQ(s.defaultAnchorPosition, glm::vec2(-300, 0));
    runUntil(2.5f - 1.0f / 60);
    EXPECT_NEAR(rect->anchoredPosition.x, -200, 4);
    EXPECT_EQ(hand->color.a, 1);
}

} // namespace
} // namespace hl
