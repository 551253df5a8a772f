/*
 * Hands made-up SDL events to the input source and reads the outcome from the shared input state.
 * It covers the translation steps between the two: key names, finger ids and axis directions. No
 * event queue is polled, so a test decides which events fall into which frame.
 */
#include "engine/input/SdlInputSource.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
    SdlInputSource source{nullptr};
};

TEST_F(SdlInputSourceTest, keysArriveByNameWithoutSpacesAndRepeatsAreIgnored) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // SDL names this key "Left Shift", and the source drops the space.
    e.key.keysym.sym = SDLK_LSHIFT;
    Input::beginFrame();
    EXPECT_TRUE(source.handleEvent(e));
    EXPECT_TRUE(Input::getKeyDown("LeftShift"));
    Input::beginFrame();
    e.key.repeat = 1;
    source.handleEvent(e);
    EXPECT_FALSE(Input::getKeyDown("LeftShift"));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    source.handleEvent(e);
    EXPECT_TRUE(Input::getKeyUp("LeftShift"));
}

TEST_F(SdlInputSourceTest, fingersGetSmallIdsAndFreeThemOnRelease) {
    // SDL finger ids can be large numbers. The source maps them to the lowest free small id, here
    // 7001 to 0 and 7002 to 1.
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.25f;
        source.handleEvent(e);
    };
    Input::beginFrame();
    finger(SDL_FINGERDOWN, 7001);
    finger(SDL_FINGERDOWN, 7002);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    Input::beginFrame();
    finger(SDL_FINGERUP, 7001);
    // The lifted finger is still listed in the frame of its release, so a new frame is needed
    // before the count can be 2 again.
    Input::beginFrame();
    finger(SDL_FINGERDOWN, 7003); // reuses the free id
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger is listed after 7002 but has the lower id, since the list keeps arrival order
    // and the id comes from the freed slot.
    EXPECT_EQ(Input::getTouch(1).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputSourceTest, controllerSticksReadUpAsPositive) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's vertical stick axes grow downwards, so the source flips the sign, and 32767 scales to
    // exactly 1. The trigger below keeps its sign.
    e.caxis.value = -32767; // SDL: pushed up
    source.handleEvent(e);
    EXPECT_FLOAT_EQ(Input::controllerAxis("LeftY"), 1.0f);
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    e.caxis.value = 32767;
    source.handleEvent(e);
    EXPECT_FLOAT_EQ(Input::controllerAxis("TriggerRight"), 1.0f);
}

} // namespace
} // namespace hl
