#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {

// A canvas stepped at 60 frames per real second; the motion under test runs on its own object.
class MotionFixture : public ui::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Tweens::killAll();
        engine.hooks.tweens = [](float dt, float unscaled) { Tweens::update(dt, unscaled); };
    }
    void TearDown() override {
        Tweens::killAll();
        Time::setTimeScale(1);
        UiFixture::TearDown();
    }
    // A UI object at anchored position `at` in the canvas, inactive until the test has set it up.
    ui::RectTransform& inactiveBox(const char* name, glm::vec2 at = {0, 0}) {
        ui::RectTransform& r = ui::createUiObject(scene, name, &root());
        r.anchoredPosition = at;
        r.gameObject().setActive(false);
        return r;
    }
    // Frames until `seconds` of real time have passed since the fixture started.
    void runUntil(float seconds) {
        while (Time::unscaledTime() < seconds - 1e-4f)
            frame();
    }
};

} // namespace hl::test
