#include "ui/GlowTween.h"
#include "tests/ui/MotionFixture.h"

namespace hl {
namespace {

class GlowTweenTest : public test::MotionFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;
};

// One fade per second of game time between 0.2 and 0.8, in the authored colour; it rests while
// the game is paused and starts over from the dim end when shown again.
TEST_F(GlowTweenTest, fadesBetweenItsAlphasInGameTime) {
    auto& box = inactiveBox("FuelLowGlow");
    auto& image = box.gameObject().addComponent<ui::Image>();
    auto& glow = box.gameObject().addComponent<GlowTween>();
    glow.time = 1;
    glow.minAlpha = 0.2f;
    glow.maxAlpha = 0.8f;
    glow.color = {1, 0.5f, 0, 1};
    box.gameObject().setActive(true);
    EXPECT_EQ(image.color, glm::vec4(1, 0.5f, 0, 0.2f));

    const float expected[] = {0.8f, 0.2f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        runUntil(float(i + 1) - kFrame);
        EXPECT_NEAR(image.color.a, expected[i], 0.01f) << i;
        EXPECT_EQ(glm::vec3(image.color), glm::vec3(1, 0.5f, 0));
    }
    runUntil(3.5f);
    const float paused = image.color.a;
    Time::setTimeScale(0);
    runUntil(5);
    EXPECT_EQ(image.color.a, paused);

    Time::setTimeScale(1);
    box.gameObject().setActive(false);
    box.gameObject().setActive(true);
    EXPECT_NEAR(image.color.a, 0.2f, 1e-6f);
    runUntil(6 - kFrame);
    EXPECT_NEAR(image.color.a, 0.8f, 0.01f);
}

} // namespace
} // namespace hl
