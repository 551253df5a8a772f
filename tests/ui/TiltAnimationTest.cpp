/*
 * Checks the tilt's default swing by sampling its z angle one frame before each second ends, with
 * game time stopped.
 */
#include "ui/TiltAnimation.h"
#include "tests/ui/MotionFixture.h"

namespace hl {
namespace {

class TiltAnimationTest : public test::MotionFixture {};

TEST_F(TiltAnimationTest, withTheDefaultsSwingsBetweenPlusAndMinusTenDegreesOncePerSecondWhilePaused) {
    auto& box = inactiveBox("TiltHint");
    box.gameObject().addComponent<TiltAnimation>();
    Time::setTimeScale(0);
    box.gameObject().setActive(true);
    const float expected[] = {10, -10, 10, -10};
    for (int i = 0; i < 4; ++i) {
        runUntil(float(i + 1) - 1.0f / 60);
        float z = box.transform().localEulerAngles().z;
        // Brings angles above 180 to their signed form: 350 becomes -10.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, expected[i], 0.1f) << i;
    }
}

} // namespace
} // namespace hl
