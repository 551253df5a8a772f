/*
 * Drives the garage's disk with fed mouse and touch input and checks its yaw and spin speed. Each
 * helper call is one engine frame, so the distance between two calls' x values is the drag of that
 * frame. The tests cover the fling and its decay, a stopped clock, and the exit turn, which takes
 * the disk over from the player.
 */
#include "engine/math/MathUtil.h"
#include "tests/ui/MenuFixture.h"

namespace hl {
namespace {

class Turntable : public test::MenuFixture {
protected:
    // One frame with the mouse at x, held or not.
    void mouseFrame(float x, bool held) {
        Input::beginFrame();
        Input::feedMouseMove({x, 500});
        Input::feedMouseButton(0, held);
        engine.frame(kFrame);
    }
    float yaw() const { return garage->diskYaw(); }
};

TEST_F(Turntable, draggingLeftTurnsTheDiskAndAFlickKeepsItSpinningDown) {
    start();
    mouseFrame(1000, true);
    float before = yaw();
    EXPECT_EQ(turntable->rotationVelocity, 0); // a press does not fling the disk
    mouseFrame(990, true);
    mouseFrame(980, true);
    EXPECT_GT(deltaAngle(before, yaw()), 0);
    // Ten pixels in a frame give 10 / kFrame, less one frame of damping by the factor 1 - kFrame /
    // 30.
    EXPECT_NEAR(turntable->rotationVelocity, 10 / kFrame * (1 - kFrame / 30), 1);

    mouseFrame(980, false);
    float v1 = turntable->rotationVelocity;
    float y1 = yaw();
    run(1);
    EXPECT_GT(v1, turntable->rotationVelocity);
    EXPECT_GT(turntable->rotationVelocity, 0);
    EXPECT_NE(yaw(), y1);

    // A drag to the right turns the other way; fast ones are clamped.
    mouseFrame(0, true);
    mouseFrame(1900, true);
    // The clamp to 15000 comes before the damping, so the result is slightly below the limit.
    EXPECT_EQ(turntable->rotationVelocity, -15000 + 15000 * kFrame / 30);
}

TEST_F(Turntable, noFrameTimeMeansNoSpinAndTheExitTurnStillCompletes) {
    start();
    mouseFrame(1000, true);
    Time::setTimeScale(0); // paused
    // With a zero frame time, speed as distance over time would be infinite or NaN, hence the
    // checks below.
    for (float x : {1000.0f, 960.0f, 900.0f})
        mouseFrame(x, true);
    mouseFrame(900, false);
    EXPECT_TRUE(std::isfinite(turntable->rotationVelocity));
    EXPECT_TRUE(std::isfinite(yaw()));

    Time::setTimeScale(1);
    runFlow->OnClickPlay();
    run(1.05f);
    EXPECT_FALSE(garage->preparingExit);
    EXPECT_NEAR(yaw(), 90, 0.2f);
}

TEST_F(Turntable, theDiskIsLeftAloneDuringTheExitTurnAndOnPhonesWithoutATouch) {
    start();
    garage->setDiskToExitRotation();
    turntable->rotationVelocity = 3000;
    mouseFrame(1000, true);
    mouseFrame(500, true);
    EXPECT_EQ(turntable->rotationVelocity, 3000);

    // Lets the exit turn end, so that it cannot be what holds the disk still below.
    run(1.1f);
    Application::setPlatform(RuntimePlatform::Android);
    turntable->rotationVelocity = 0;
    float before = yaw();
    mouseFrame(1000, true); // no touch: the mouse means nothing here
    mouseFrame(500, true);
    EXPECT_EQ(yaw(), before);
    Input::beginFrame();
    Input::feedTouch(0, {1000, 400}, TouchPhase::Began);
    engine.frame(kFrame);
    Input::beginFrame();
    Input::feedTouch(0, {900, 400}, TouchPhase::Moved);
    engine.frame(kFrame);
    EXPECT_GT(turntable->rotationVelocity, 0);
    // The platform is global and would carry over into later tests.
    Application::setPlatform(RuntimePlatform::Editor);
}

} // namespace
} // namespace hl
