#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace hl::ui::test {

// A canvas on a 1920x1080 screen (scale 1) run frame by frame at 60 fps: input, UI, engine.
class UiFixture : public ::testing::Test {
protected:
    Scene scene;
    Engine engine{scene};
    UiSystem ui{HL_TEST_ASSET_DIR "/fonts"};
    Canvas* canvas = nullptr;

    void SetUp() override {
        Time::reset();
        Input::reset();
        ui.setScreenSize(1920, 1080);
        canvas = &createCanvas(scene);
    }
    void TearDown() override {
        scene.clear();
        Input::reset();
    }

    Transform& root() { return canvas->transform(); }

    // A rect at a centre position (canvas units, origin bottom-left of the screen) and size.
    RectTransform& box(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       Transform* parent = nullptr) {
        RectTransform& rt = createUiObject(scene, name, parent ? parent : &root());
        rt.anchorMin = rt.anchorMax = {0, 0};
        if (parent) rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return rt;
    }
    Image& image(const std::string& name, glm::vec2 centre, glm::vec2 size, Transform* parent = nullptr) {
        return box(name, centre, size, parent).gameObject().addComponent<Image>();
    }
    Button& button(const std::string& name, glm::vec2 centre, glm::vec2 size, int* clicks) {
        Image& img = image(name, centre, size);
        auto& b = img.gameObject().addComponent<Button>();
        b.onClick = [clicks] { ++*clicks; };
        return b;
    }

    // One frame: what the feeder puts into Input, then the UI and the engine.
    template <class F> void frame(F&& feed) {
        Input::beginFrame();
        feed();
        ui.update(scene);
        engine.frame(1.0f / 60);
    }
    void frame() {
        frame([] {});
    }
    void mouse(glm::vec2 p, int phase) { // 0 down, 1 move, 2 up
        frame([&] {
            Input::feedMouseMove(p);
            if (phase != 1) Input::feedMouseButton(0, phase == 0);
        });
    }
    void clickAt(glm::vec2 p) {
        mouse(p, 0);
        mouse(p, 2);
    }
    // Press at a, move to b in steps frames, release.
    void dragMouse(glm::vec2 a, glm::vec2 b, int steps) {
        mouse(a, 0);
        for (int i = 1; i <= steps; i++)
            mouse(a + (b - a) * (float(i) / float(steps)), 1);
        mouse(b, 2);
    }
};

} // namespace hl::ui::test
