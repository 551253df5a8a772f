#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hl {
namespace {

// A manager without its screens' components, as the ride benchmark builds it: it only switches
// panels, and tells whoever game/ connected before and after it moves them.
TEST(UIManagerAlone, switchesPanelsAndTellsTheConnectedListenersAroundTheMove) {
    Scene scene;
    Scene::setActive(&scene);
    GameObject& managerObject = scene.createObject("UIManager");
    managerObject.setActive(false);
    UIManager& ui = managerObject.addComponent<UIManager>();
    ui.screens.resize(kGameScreenCount);
    Transform& root = ui::createCanvas(scene).transform();
    for (GameScreen s : {GameScreen::Menu, GameScreen::Garage, GameScreen::Tab}) {
        ui::RectTransform& p = ui::createUiObject(scene, gameScreenName(s), &root);
        p.gameObject().setActive(false);
        ui.screens[size_t(s)].reset(&p);
    }
    managerObject.setActive(true);
    ui.setCurrentScreen(GameScreen::Menu);
    int errors = Log::errorCount();

    // Unconnected: a switch is a switch and nothing more.
    ui.ToScreen(GameScreen::Garage);
    EXPECT_EQ(ui.currentScreen(), GameScreen::Garage);
    EXPECT_TRUE(ui.panelOpen(int(GameScreen::Garage)));
    EXPECT_FALSE(ui.panelOpen(int(GameScreen::Menu)));
    EXPECT_FALSE(ui.panelOpen(int(GameScreen::Pause))); // not authored: false, not an error

    // Connected: told before the target opens and after, with where from and to.
    std::vector<std::string> told;
    ui.onLeaving = [&](GameScreen from, GameScreen to) {
        told.push_back(std::string("leaving ") + gameScreenName(from) + ">" + gameScreenName(to) +
                       (ui.panelOpen(int(to)) ? " open" : " closed"));
    };
    ui.onEntered = [&](GameScreen from, GameScreen to) {
        told.push_back(std::string("entered ") + gameScreenName(from) + ">" + gameScreenName(to) +
                       (ui.panelOpen(int(to)) ? " open" : " closed"));
    };
    ui.ToScreen(GameScreen::Menu);
    ui.ToScreen(GameScreen::Menu); // already there: ignored, no one told
    EXPECT_EQ(told, (std::vector<std::string>{"leaving Garage>Menu closed", "entered Garage>Menu open"}));
    EXPECT_EQ(Log::errorCount(), errors);
    scene.clear();
    Scene::setActive(nullptr);
}

} // namespace
} // namespace hl
