/*
 * Feeds tilt, touches, controller input and on-screen button presses to a running bike and checks
 * the steering, boost and brake that come out. Input goes in through static calls, a frame is
 * stepped, and the Player then shows its button flags and its heading, where negative is left and
 * 40 is the full turn. Platform, steering mode and tilt slider are set after the fixture is built
 * and before the run starts. Presses made directly on the Player or on a ControlButton skip the
 * Input layer.
 */
#include "RideFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ride/ControlButton.h"

#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;

namespace {
// A phone run: the platform and the steering mode ("CONTROL" absent means tilt).
void startPhoneRun(RideFixture& ride, int control = -1) {
    Application::setPlatform(RuntimePlatform::Android);
    // A negative control writes no preference at all, so the tilt tests run on the default and not
    // on a stored mode.
    if (control >= 0) Prefs::setInt("CONTROL", control);
    ride.startRun();
}
} // namespace

TEST(PlayerTilt, headingIsTheLateralReadingTimesTheSensitivityWithinTheTurnRange) {
    // The heading is reading x sensitivity, cut to the turn range: 0.2 x 100 = 20, while 0.5 x 100
    // = 50 is held at 40. With the slider at 0, 0.5 x 40 = 20.
    struct Case { float slider, reading, heading; };
    // Slider 0.5 of [40, 160] is 100; slider 0 is 40.
    for (auto c : {Case{0.5f, 0.2f, 20}, Case{0.5f, 0.5f, 40}, Case{0.5f, -0.5f, -40}, Case{0, 0.5f, 20},
                   Case{0.5f, 0, 0}}) {
        RideFixture ride;
        Prefs::setFloat("TiltSensitivity", c.slider);
        startPhoneRun(ride);
        // Only the first component steers; the -1 stands for gravity on a phone held upright.
        Input::feedAcceleration({c.reading, -1, 0});
        ride.step();
        EXPECT_NEAR(ride.player().turnDirection, c.heading, 1e-4f) << c.slider << " " << c.reading;
    }
}

TEST(PlayerTilt, onScreenSteerButtonsOverrideTheTiltAndTheHeadingStaysWithoutThem) {
    RideFixture ride;
    startPhoneRun(ride);
    Input::feedAcceleration({0.2f, -1, 0});
    ride.player().OnLeftButtonDown();
    ride.step();
    EXPECT_FLOAT_EQ(ride.player().turnDirection, -40);
    ride.player().OnLeftButtonUp();
    ride.step();
    // The tilt reading was never taken away, so the heading returns to 0.2 x 100 = 20 and not to
    // the centre.
    EXPECT_FLOAT_EQ(ride.player().turnDirection, 20);
}

TEST(PlayerTouch, aTouchSteersByTheHalfOfTheScreenItIsOnWhateverTheHand) {
    struct Case { int finger; float x; TouchPhase phase; bool left, right; };
    const Case cases[] = {
        {0, 300, TouchPhase::Began, true, false},     {7, 1500, TouchPhase::Moved, false, true},
        {2, 960, TouchPhase::Stationary, false, false}, // the middle column steers neither way
        {3, 1500, TouchPhase::Ended, false, false},     // a touch that has just ended does not steer
        {4, 959, TouchPhase::Canceled, false, false},
    };
    // Handedness must change nothing here, so each case runs with both settings.
    for (int leftHanded : {0, 1})
        for (const Case& c : cases) {
            RideFixture ride;
            Prefs::setInt("isPlayerLeftHanded", leftHanded);
            startPhoneRun(ride, 1);
            // Each touch begins first and gets a frame of its own before it moves, rests or ends,
            // so the later phase belongs to a finger already down.
            Input::feedTouch(c.finger, {c.x, 400}, TouchPhase::Began);
            if (c.phase != TouchPhase::Began) {
                ride.step();
                Input::feedTouch(c.finger, {c.x, 400}, c.phase);
            }
            ride.step();
            EXPECT_EQ(ride.player().leftButtonDown, c.left) << c.x << " hand " << leftHanded;
            EXPECT_EQ(ride.player().rightButtonDown, c.right) << c.x << " hand " << leftHanded;
            EXPECT_FLOAT_EQ(ride.player().turnDirection, c.left ? -40.0f : c.right ? 40.0f : 0.0f);
        }
}

TEST(PlayerTouch, touchesOnControlsNeverSteerButAFreeTouchBesideThemDoes) {
    RideFixture ride;
    ui::UiSystem uiSystem(HL_TEST_ASSET_DIR "/fonts");
    uiSystem.setScreenSize(1920, 1080);
    ui::Canvas& canvas = ui::createCanvas(ride.scene);
    ui::RectTransform& button = ui::createUiObject(ride.scene, "buttonBoost", &canvas.transform());
    button.gameObject().addComponent<ui::Image>();
    // Anchors and pivot at the corner make the button cover 100 to 300 on both axes, so the touch
    // at 200, 200 lands in its middle.
    button.anchorMin = button.anchorMax = {0, 0};
    button.pivot = {0, 0};
    button.anchoredPosition = {100, 100};
    button.sizeDelta = {200, 200};
    startPhoneRun(ride, 1);
    auto frame = [&] {
        // The UI goes first, so that what a finger rests on is settled before the bike reads the
        // touches of the same frame.
        uiSystem.update(ride.scene);
        ride.step();
    };
    // A press on the boost button (left half) alone: no steering.
    Input::feedTouch(1, {200, 200}, TouchPhase::Began);
    frame();
    EXPECT_FALSE(ride.player().leftButtonDown);
    EXPECT_FALSE(ride.player().rightButtonDown);
    // A second finger on the free right half steers right, wherever it sits in the list.
    Input::feedTouch(5, {1600, 500}, TouchPhase::Began);
    frame();
    EXPECT_TRUE(ride.player().rightButtonDown);
    // The first finger is still on the boost button, so once this one is gone nothing may steer.
    Input::feedTouch(5, {1600, 500}, TouchPhase::Ended);
    frame();
    frame();
    EXPECT_FALSE(ride.player().rightButtonDown);
}

TEST(PlayerController, stickSteersTriggersBoostAndBrakeAndLettingGoReleases) {
    for (auto platform : {RuntimePlatform::Editor, RuntimePlatform::Android}) {
        RideFixture ride;
        Application::setPlatform(platform);
        Prefs::setInt("CONTROL", 0);
        ride.startRun();
        Player& p = ride.player();
        Input::feedControllerConnected(true);
        Input::feedControllerAxis("LeftX", -0.9f);
        Input::feedControllerAxis("TriggerRight", 1);
        // Both triggers are pulled together: boost and brake are separate flags, and neither
        // cancels the other.
        Input::feedControllerAxis("TriggerLeft", 1);
        ride.step();
        EXPECT_TRUE(p.leftButtonDown);
        EXPECT_FLOAT_EQ(p.turnDirection, -p.turnRange);
        EXPECT_TRUE(p.isBoosting);
        EXPECT_TRUE(p.isBraking);
        Input::feedControllerAxis("LeftX", 0);
        Input::feedControllerAxis("TriggerRight", 0);
        Input::feedControllerAxis("TriggerLeft", 0);
        // The pad's right button goes down in the frame the stick centres, so steering must change
        // sides at once and both triggers must let go.
        Input::feedControllerButton("dpright", true);
        ride.step();
        EXPECT_TRUE(p.rightButtonDown);
        EXPECT_FALSE(p.isBoosting);
        EXPECT_FALSE(p.isBraking);
        Input::feedControllerButton("dpright", false);
        ride.step();
        EXPECT_FALSE(p.rightButtonDown) << int(platform);
        EXPECT_FALSE(p.leftButtonDown);
    }
}

TEST(ControlButton, holdingCallsThePressAndLettingGoOrHidingCallsTheRelease) {
    RideFixture ride;
    ride.startRun();
    GameObject& pad = ride.scene.createObject("buttonBoost");
    auto& boost = pad.addComponent<ControlButton>();
    // The button holds pointers to Player methods and is given no Player here; it reaches the one
    // in the scene by itself.
    boost.press = &Player::OnBoostDown;
    boost.release = &Player::OnBoostUp;
    ui::PointerEvent e;
    boost.onPointerDown(e);
    EXPECT_TRUE(ride.player().isBoosting);
    boost.onPointerUp(e);
    EXPECT_FALSE(ride.player().isBoosting);
    // The HUD sliding away mid-press must not leave the boost on.
    boost.onPointerDown(e);
    // No pointer-up arrives in this case, so switching the object off has to call the release and
    // clear the held flag.
    pad.setActive(false);
    EXPECT_FALSE(ride.player().isBoosting);
    EXPECT_FALSE(boost.held);
}
