/*
 * Feeds raw key, mouse, touch and controller events into the shared input state and checks what a
 * game would read in each frame. A frame opens with beginFrame, which retires the previous frame's
 * press and release flags, then events are fed and the getters queried. The last group sends the
 * same kinds of events through script commands, checking first how arguments are validated and
 * then that running a command reaches the same state.
 */
#include "engine/input/Input.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/InputScriptCommands.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Input is static, so it is reset on both sides of a test: before, to start clean, and after, to
// leave nothing behind for other tests.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, keyPressAndReleaseFlagsLastExactlyOneFrame) {
    Input::beginFrame();
    Input::feedKey("LeftShift", true);
    EXPECT_TRUE(Input::getKeyDown("LeftShift"));
    EXPECT_TRUE(Input::getKey("LeftShift"));

    Input::beginFrame(); // held, no longer "pressed this frame"
    EXPECT_FALSE(Input::getKeyDown("LeftShift"));
    EXPECT_TRUE(Input::getKey("LeftShift"));
    Input::feedKey("LeftShift", true); // a repeat is not a new press
    EXPECT_FALSE(Input::getKeyDown("LeftShift"));

    Input::beginFrame();
    Input::feedKey("LeftShift", false);
    EXPECT_TRUE(Input::getKeyUp("LeftShift"));
    EXPECT_FALSE(Input::getKey("LeftShift"));

    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyUp("LeftShift"));
    EXPECT_FALSE(Input::getKey("A")); // never seen
}

TEST_F(InputTest, tapWithinOneFrameStillShowsPressAndRelease) {
    Input::beginFrame();
    Input::feedKey("Space", true);
    // The key is up again by the end of the frame, so the press can be seen only if both flags are
    // kept apart from the held state.
    Input::feedKey("Space", false);
    Input::feedMouseButton(0, true);
    Input::feedMouseButton(0, false);
    EXPECT_TRUE(Input::getKeyDown("Space"));
    EXPECT_TRUE(Input::getKeyUp("Space"));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButton(7)); // out of range reads as up
}

TEST_F(InputTest, touchPhasesAcrossFrames) {
    // One row stands for one frame with at most one event. In the last row the finger is gone, so
    // the count is 0 and its phase is not compared.
    struct Frame {
        const char* feed; // d down, m move, s same position, u up, - nothing
        glm::vec2 pos;
        TouchPhase expected;
        int count;
    };
    const Frame frames[] = {
        {"d", {100, 100}, TouchPhase::Began, 1}, {"-", {100, 100}, TouchPhase::Stationary, 1},
        {"m", {130, 90}, TouchPhase::Moved, 1},  {"s", {130, 90}, TouchPhase::Stationary, 1},
        {"u", {140, 90}, TouchPhase::Ended, 1},  {"-", {0, 0}, TouchPhase::Began, 0},
    };
    int i = 0;
    for (auto& f : frames) {
        Input::beginFrame();
        if (f.feed[0] == 'd') Input::feedTouch(3, f.pos, TouchPhase::Began);
        // Both letters feed a Moved event. With an unchanged position the touch must still read as
        // Stationary, so the phase comes from the position and not from the event alone.
        if (f.feed[0] == 'm' || f.feed[0] == 's') Input::feedTouch(3, f.pos, TouchPhase::Moved);
        if (f.feed[0] == 'u') Input::feedTouch(3, f.pos, TouchPhase::Ended);
        ASSERT_EQ(Input::touchCount(), f.count) << "frame " << i;
        if (f.count) {
            EXPECT_EQ(Input::getTouch(0).phase, f.expected) << "frame " << i;
            EXPECT_EQ(Input::getTouch(0).fingerId, 3);
            EXPECT_EQ(Input::getTouch(0).position, f.pos);
        }
        i++;
    }
}

TEST_F(InputTest, touchMovedCarriesItsDelta) {
    Input::beginFrame();
    Input::feedTouch(0, {10, 10}, TouchPhase::Began);
    Input::beginFrame();
    Input::feedTouch(0, {15, 12}, TouchPhase::Moved);
    Input::feedTouch(0, {20, 30}, TouchPhase::Moved);
    // Moves within a frame add up: (5, 2) and then (5, 18) make (10, 20), measured from where the
    // finger was when the frame began.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(10, 20));
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(0, 0));
}

TEST_F(InputTest, touchEndedInItsFirstFrameIsReportedNextFrame) {
    Input::beginFrame();
    Input::feedTouch(1, {5, 5}, TouchPhase::Began);
    // The touch has to show Began for one frame, so the cancel is held back until the next.
    // Otherwise a reader polling once per frame would miss the start.
    Input::feedTouch(1, {5, 5}, TouchPhase::Canceled);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, fingersAreIndependentAndStrayEndsIgnored) {
    Input::beginFrame();
    Input::feedTouch(0, {1, 1}, TouchPhase::Began);
    Input::feedTouch(1, {2, 2}, TouchPhase::Began);
    Input::feedTouch(5, {9, 9}, TouchPhase::Ended); // never began
    EXPECT_EQ(Input::touchCount(), 2);
    Input::beginFrame();
    Input::feedTouch(0, {1, 1}, TouchPhase::Ended);
    Input::beginFrame();
    // Finger 0 was still listed in the frame it ended and is dropped by this beginFrame. Finger 1
    // moves down to index 0, so an index does not identify a finger across frames.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(9).fingerId, 0); // out of range gives an empty touch
}

TEST_F(InputTest, controllerDisconnectClearsItsState) {
    Input::feedControllerConnected(true);
    // Axis values are clamped, so 2 reads back as 1.
    Input::feedControllerAxis("LeftX", 2.0f);
    Input::feedControllerButton("a", true);
    EXPECT_FLOAT_EQ(Input::controllerAxis("LeftX"), 1.0f);
    EXPECT_TRUE(Input::controllerButton("a"));
    Input::feedControllerConnected(false);
    EXPECT_FALSE(Input::controllerConnected());
    EXPECT_FLOAT_EQ(Input::controllerAxis("LeftX"), 0.0f);
    EXPECT_FALSE(Input::controllerButton("a"));
}

class InputScriptTest : public InputTest {
protected:
    // Runs once before the first test of this suite, so the commands are registered before check
    // and run look them up.
    static void SetUpTestSuite() { registerInputScriptCommands(); }
    std::string check(const std::string& name, std::vector<std::string> args) {
        auto* c = ScriptCommands::find(name);
        // An empty string means the arguments are accepted. The text for an unknown name is not
        // empty, so a missing command fails the cases expected to pass instead of dereferencing
        // null.
        return c ? c->check(args) : "unregistered";
    }
    std::string run(const std::string& name, std::vector<std::string> args) {
        auto* c = ScriptCommands::find(name);
        return c ? c->run(args) : "unregistered";
    }
};

TEST_F(InputScriptTest, checksArgumentCountsAndNumbers) {
    struct Case {
        const char* cmd;
        std::vector<std::string> args;
        bool ok;
    };
    // The rejected rows each break one rule: an unknown action, a missing argument, text in place
    // of a number or a negative finger id. The tilt command takes one number or three, but not
    // two.
    const Case cases[] = {
        {"key", {"down", "LeftShift"}, true},
        {"key", {"press", "A"}, false},
        {"key", {"down"}, false},
        {"mouse", {"move", "10", "20"}, true},
        {"mouse", {"down", "x", "20"}, false},
        {"mouse", {"up", "1"}, false},
        {"touch", {"down", "0", "1500", "500"}, true},
        {"touch", {"down", "-1", "1", "1"}, false},
        {"touch", {"tap", "0", "1", "1"}, false},
        {"touch", {"up", "0", "1"}, false},
        {"tilt", {"0.3"}, true},
        {"tilt", {"0.3", "-1", "0"}, true},
        {"tilt", {"0.3", "1"}, false},
        {"tilt", {"left"}, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(check(c.cmd, c.args).empty(), c.ok) << c.cmd << " " << c.args[0];
}

TEST_F(InputScriptTest, commandsFeedTheFrameState) {
    Input::beginFrame();
    EXPECT_EQ(run("key", {"down", "Left"}), "");
    EXPECT_EQ(run("mouse", {"down", "300", "200"}), "");
    EXPECT_EQ(run("touch", {"down", "2", "1500", "500"}), "");
    // A single number sets x alone, so y and z stay at the -1 and 0 they have after the reset.
    EXPECT_EQ(run("tilt", {"0.3"}), "");
    EXPECT_TRUE(Input::getKeyDown("Left"));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 200));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 2);
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.3f, -1, 0)); // y and z kept
}

TEST_F(InputScriptTest, mouseDrivesFingerZeroWhenStandingInForTouch) {
    // In this mode a mouse press becomes a touch by finger 0 and no longer counts as a mouse
    // button, so one click is not seen twice.
    Input::setMouseAsTouch(true);
    Input::beginFrame();
    run("mouse", {"down", "40", "50"});
    EXPECT_FALSE(Input::getMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
}

} // namespace
} // namespace hl
