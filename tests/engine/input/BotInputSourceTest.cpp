#include "engine/input/BotInputSource.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

class BotInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override {
        Input::setMouseAsTouch(false);
        Input::reset();
    }
    // One frame as the game loop runs it: the frame ages, then the bot's hands are fed.
    void frame() {
        Input::beginFrame();
        hands.feed();
    }
    BotInputSource hands;
};

// A held key is one press however many frames it is held; letting go is one release.
TEST_F(BotInputSourceTest, aHeldKeyIsPressedOnceAndReleasedOnce) {
    hands.holdKey("D", true);
    frame();
    EXPECT_TRUE(Input::getKeyDown("D"));
    frame();
    EXPECT_TRUE(Input::getKey("D"));
    EXPECT_FALSE(Input::getKeyDown("D"));
    hands.releaseAll();
    frame();
    EXPECT_TRUE(Input::getKeyUp("D"));
    EXPECT_FALSE(Input::getKey("D"));
    frame();
    EXPECT_FALSE(Input::getKeyUp("D"));
    EXPECT_EQ(hands.presses(), 1);
}

// The pointer is the mouse on the desktop and a finger where the mouse stands in for touches;
// either way a press lands where it points, and moves while held follow it.
TEST_F(BotInputSourceTest, thePointerPressesAsTheMouseOrAsAFinger) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        Input::reset();
        Input::setMouseAsTouch(touch);
        BotInputSource h;
        h.pointAt({100, 50});
        h.holdPointer(true);
        Input::beginFrame();
        h.feed();
        if (touch) {
            ASSERT_EQ(Input::touchCount(), 1);
            EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
            EXPECT_EQ(Input::getTouch(0).position, glm::vec2(100, 50));
            EXPECT_FALSE(Input::getMouseButton(0));
        } else {
            EXPECT_TRUE(Input::getMouseButtonDown(0));
            EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 50));
            EXPECT_EQ(Input::touchCount(), 0);
        }
        h.pointAt({140, 60});
        Input::beginFrame();
        h.feed();
        EXPECT_EQ(touch ? Input::getTouch(0).position : Input::mousePosition(), glm::vec2(140, 60));
        h.holdPointer(false);
        Input::beginFrame();
        h.feed();
        if (touch) EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
        else EXPECT_TRUE(Input::getMouseButtonUp(0));
        EXPECT_EQ(h.presses(), 1);
    }
}

// Hands that hold nothing feed nothing: the devices' own input stands.
TEST_F(BotInputSourceTest, handsThatHoldNothingLeaveTheDevicesAlone) {
    Input::beginFrame();
    Input::feedMouseMove({7, 9});
    Input::feedAcceleration({0.3f, -1, 0});
    hands.feed();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(7, 9));
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.3f);
    EXPECT_EQ(hands.presses(), 0);
}

} // namespace
} // namespace hl
