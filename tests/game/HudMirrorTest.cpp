#include "ui/HudMirror.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameAssembly.h"
#include "services/Settings.h"
#include "tests/support/TestSupport.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <map>

using namespace hl;

namespace {

// The run's HUD as the game builds it, on a 1920x1080 screen.
class HudMirror : public ::testing::Test {
protected:
    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Application::setPlatform(RuntimePlatform::Editor);
        Prefs::load(dir.path());
        Time::reset();
        Tweens::killAll();
        engine.hooks.tweens = [](float dt, float unscaled) { Tweens::update(dt, unscaled); };
        ui.setScreenSize(1920, 1080);
        buildMenus(scene);
        buildRide(scene);
        buildHud(scene);
        frame();
    }
    void TearDown() override {
        Tweens::killAll();
        scene.clear();
        Settings::setLeftHanded(false);
    }
    void frame() {
        ui.update(scene);
        engine.frame(1.0f / 60);
    }
    // Every mirrored element's rectangle on the screen, with the HUD shown and its clusters at rest.
    std::map<std::string, ui::Rect> layout(bool leftHanded) {
        Settings::setLeftHanded(leftHanded);
        ui::RectTransform& panel = *UIManager::Instance()->screens[size_t(GameScreen::Gameplay)];
        panel.gameObject().setActive(false);
        panel.gameObject().setActive(true);
        std::map<std::string, ui::Rect> rects;
        for (int c = 0; c < 2; ++c) {
            auto* cluster = panel.transform().child(c)->gameObject().getComponent<ui::RectTransform>();
            Tweens::killAll(&cluster->gameObject());
            cluster->anchoredPosition = {0, 0};
            for (Transform* e : cluster->transform().children())
                if (e->gameObject().getComponent<GameScreenUIElement>())
                    rects[std::to_string(c) + "/" + e->gameObject().name()] =
                        e->gameObject().getComponent<ui::RectTransform>()->screenRect();
        }
        return rects;
    }
    test::TempDir dir;
    Scene scene;
    Engine engine{scene};
    ui::UiSystem ui{HL_TEST_ASSET_DIR "/fonts"};
};

// Each element lands where a mirror down the middle of the screen puts it, the same size and
// height, and stays on the screen: the edge glows stay centred, the bars move to the right edge,
// the readouts to the left.
TEST_F(HudMirror, everyElementLandsMirroredAcrossTheScreenAndStaysOnIt) {
    const auto usual = layout(false);
    const auto mirrored = layout(true);
    ASSERT_GE(usual.size(), 15u);
    for (const auto& [name, r] : usual) {
        SCOPED_TRACE(name);
        const ui::Rect& m = mirrored.at(name);
        EXPECT_NEAR(m.min.x, 1920 - r.max().x, 1);
        EXPECT_NEAR(m.min.y, r.min.y, 1);
        EXPECT_NEAR(m.size.x, r.size.x, 1);
        EXPECT_NEAR(m.size.y, r.size.y, 1);
        EXPECT_GE(m.min.x, -1);
        EXPECT_LE(m.max().x, 1921);
    }
    // And back.
    const auto again = layout(false);
    for (const auto& [name, r] : usual)
        EXPECT_NEAR(again.at(name).min.x, r.min.x, 1e-3f) << name;
}

} // namespace
