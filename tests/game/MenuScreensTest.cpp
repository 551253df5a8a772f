#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/GameAssembly.h"
#include "tests/support/TestSupport.h"
#include "ui/MainMenu.h"
#include "ui/ScreenData.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

// The menus as the game builds them over its data store, levels and garage.
class MenuScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Application::setPlatform(RuntimePlatform::Editor);
        Prefs::load(dir.path());
        Time::reset();
        Tweens::killAll();
        engine.hooks.tweens = [](float dt, float unscaled) { Tweens::update(dt, unscaled); };
        buildProgression(scene);
        buildLevels(scene);
        buildGarage(scene);
        buildMenus(scene);
        handScreenData(scene);
        ui = scene.findObjectOfType<UIManager>();
        ASSERT_TRUE(ui);
        run(1);
    }
    void TearDown() override {
        Tweens::killAll();
        scene.clear();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.frame(1.0f / 60);
    }
    void press(const char* name) {
        GameObject* go = scene.find(name);
        ASSERT_TRUE(go) << name;
        ASSERT_TRUE(go->getComponent<ui::Button>()) << name;
        go->getComponent<ui::Button>()->press();
        run(30); // the slide or the zoom lands
    }

    test::TempDir dir;
    Scene scene;
    Engine engine{scene};
    UIManager* ui = nullptr;
};

// Each press goes straight to the screen that handles it: the tabs to the switch, the statistics
// to the main menu. Once that screen's component is gone, its button logs the press and does
// nothing, while the others still work.
TEST_F(MenuScreens, aPressReachesItsScreenAndAPressForAScreenThatIsGoneIsLogged) {
    ASSERT_EQ(ui->currentScreen(), GameScreen::Menu);
    press("buttonToScreen1");
    EXPECT_EQ(ui->currentScreen(), GameScreen::Garage);
    press("buttonPlayerStats");
    EXPECT_TRUE(ui->panelOpen(int(GameScreen::PlayerStats)));
    press("buttonOk10"); // the statistics' close button
    EXPECT_FALSE(ui->panelOpen(int(GameScreen::PlayerStats)));

    ui->gameObject().destroyComponent(*ui->getComponent<MainMenu>());
    run(1);
    const int errors = Log::errorCount();
    press("buttonPlayerStats");
    EXPECT_FALSE(ui->panelOpen(int(GameScreen::PlayerStats)));
    EXPECT_EQ(Log::errorCount(), errors + 1);
    press("buttonToScreen0");
    EXPECT_EQ(ui->currentScreen(), GameScreen::Menu);
}

} // namespace
