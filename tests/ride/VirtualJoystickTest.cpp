/*
 * Drives an on-screen stick with hand-made pointer positions and checks what it reads and where
 * its two images end up. Stick builds the background and the knob on a canvas and wires both
 * images into the component; the tests then call press, drag and release directly, so no frame
 * runs. A reading is the pointer's offset from the background's centre divided by half its size,
 * 150 by 100.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ride/VirtualJoystick.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {
// A 300 x 200 stick background centred on (1500, 300) of a 1920 x 1080 canvas at scale 1.
struct Stick {
    Scene scene;
    Engine engine{scene};
    ui::RectTransform* bg = nullptr;
    ui::RectTransform* knob = nullptr;
    VirtualJoystick* stick = nullptr;

    Stick() {
        ui::Canvas& canvas = ui::createCanvas(scene);
        canvas.setScreenSize(1920, 1080);
        bg = &ui::createUiObject(scene, "GunStick", &canvas.transform());
        // Both anchors at the canvas corner (0, 0) make anchoredPosition a plain canvas position,
        // so the tests can use the same numbers for pointers.
        bg->anchorMin = bg->anchorMax = {0, 0};
        bg->anchoredPosition = {1500, 300};
        bg->sizeDelta = {300, 200};
        knob = &ui::createUiObject(scene, "Knob", &bg->transform());
        stick = &bg->gameObject().addComponent<VirtualJoystick>();
        stick->ImgBg.reset(&bg->gameObject().addComponent<ui::Image>());
        stick->ImgJoystick.reset(&knob->gameObject().addComponent<ui::Image>());
        bg->gameObject().setTag(VirtualJoystick::kTag);
    }
};
} // namespace

TEST(VirtualJoystick, aPressBringsTheBackgroundSidewaysUnderTheThumb) {
    struct Case { float offset, shift; };
    // The background moves by 0.83 of the sideways offset, so 150 gives 124.5 and -75 gives
    // -62.25, while its height stays put.
    for (auto c : {Case{0, 0}, Case{150, 124.5f}, Case{-75, -62.25f}}) {
        Stick s;
        s.stick->pointerPressed({1500 + c.offset, 300});
        EXPECT_FLOAT_EQ(s.bg->anchoredPosition.x, 1500 + c.shift) << c.offset;
        EXPECT_FLOAT_EQ(s.bg->anchoredPosition.y, 300);
        EXPECT_TRUE(s.stick->isPressed);
        s.stick->pointerReleased();
        EXPECT_EQ(s.bg->anchoredPosition, glm::vec2(1500, 300));
        EXPECT_EQ(s.stick->InputVector(), glm::vec2(0));
        EXPECT_EQ(s.knob->anchoredPosition, glm::vec2(0));
        EXPECT_FALSE(s.stick->isPressed);
    }
}

TEST(VirtualJoystick, dragsReadAsTheKnobOffsetWithinTheUnitCircle) {
    Stick s;
    s.stick->pointerPressed({1500, 300});
    s.stick->pointerDragged({1500 + 75, 300 - 50}); // half way right and half way down
    EXPECT_NEAR(s.stick->InputVector().x, 0.5f, 1e-5f);
    EXPECT_NEAR(s.stick->InputVector().y, -0.5f, 1e-5f);
    EXPECT_NEAR(s.knob->anchoredPosition.x, 75, 1e-3f);
    EXPECT_NEAR(s.knob->anchoredPosition.y, -50, 1e-3f);
    s.stick->pointerDragged({1500 + 900, 300 + 900}); // far outside: length 1 towards the pointer
    // The raw offset is (6, 9) in half sizes, so it is scaled down to length 1 with its slope of
    // 1.5 kept.
    glm::vec2 in = s.stick->InputVector();
    EXPECT_NEAR(glm::length(in), 1, 1e-5f);
    EXPECT_NEAR(in.y / in.x, (2 * 900 / 200.0f) / (2 * 900 / 300.0f), 1e-4f);
    EXPECT_NEAR(s.knob->anchoredPosition.x, in.x * 150, 1e-3f);
    EXPECT_NEAR(s.knob->anchoredPosition.y, in.y * 100, 1e-3f);
    // With the y axis frozen, 30 / 150 = 0.2 is left and the 40 upwards reads as 0.
    s.stick->freezeY = true;
    s.stick->pointerDragged({1500 + 30, 300 + 40});
    EXPECT_NEAR(s.stick->InputVector().x, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(s.stick->InputVector().y, 0);
    // The tutorial's reset stops the reading and leaves the stick where it is.
    s.stick->resetJoystick();
    EXPECT_FALSE(s.stick->isPressed);
    EXPECT_EQ(s.stick->InputVector(), glm::vec2(0));
    EXPECT_NE(s.knob->anchoredPosition, glm::vec2(0));
}
