#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// A manager without its screens' components, as the ride benchmark builds it: every handler the
// buttons and the ride call is safe and does nothing.
TEST(UIManagerAlone, handlersWithoutTheirComponentsDoNothing) {
    Scene scene;
    Scene::setActive(&scene);
    UIManager& ui = scene.createObject("UIManager").addComponent<UIManager>();
    ui.setCurrentScreen(GameScreen::Gameplay);
    EXPECT_EQ(ui.hud(), nullptr);
    int errors = Log::errorCount();
    ui.showDiamondsCollected(3);
    ui.showFuelGlow(0.5f);
    ui.updateInventoryVisuals();
    ui.headStartAnimation();
    ui.OnGameOver(RunResult{});
    ui.showReviveMePopUp("RAN OUT OF FUEL!");
    ui.OnClickPlay();
    ui.OnClickSettings();
    ui.OnClickPurchase();
    ui.OnClickPlayerStats();
    ui.playButtonSound();
    EXPECT_EQ(ui.fuelGlowAlpha(), 0);
    EXPECT_FALSE(ui.isDailyRewardAdAvailable());
    EXPECT_EQ(ui.currentScreen(), GameScreen::Gameplay);
    EXPECT_EQ(Log::errorCount(), errors);
    ui.setCurrentScreen(GameScreen::Menu); // the run state is global
    scene.clear();
    Scene::setActive(nullptr);
}

} // namespace
} // namespace hl
