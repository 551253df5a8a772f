#pragma once
#include "ui/GameScreen.h"

#include <functional>

namespace hl {
class GarageScreen;
class GarageTurntable;
class MainMenu;
class MenuAudio;
class OfferPopUps;
class PowerupShop;
class ResultsPopUps;
class RunFlow;
class RunHud;
class Scene;
class SettingsPopUp;
class Transform;
class UIManager;
class UpgradeScreen;
} // namespace hl

namespace hl::menu {

// Makes the (inactive, full-screen) panel of a screen and hands it to the manager.
using PanelMaker = std::function<Transform&(GameScreen)>;

// The screen manager and the components of its screens, whose references the builders author
// and to which they bind the buttons.
struct ScreenParts {
    UIManager& ui;
    MenuAudio& audio;
    MainMenu& mainMenu;
    GarageScreen& garage;
    SettingsPopUp& settings;
    ResultsPopUps& results;
    RunFlow& runFlow;
    OfferPopUps& offers;
};

// The pop-ups, each a dimmer whose first child is the body that zooms (game/MenuPopups.cpp).
void buildPopUps(Scene& scene, const ScreenParts& parts, const PanelMaker& panelFor);

// The modes panel, the level list, the modes button and the level's parts of the HUD and the
// results, on the panels made before (game/LevelScreens.cpp).
void buildLevelScreens(Scene& scene, const ScreenParts& parts);

// The bass flash on the main menu and, on the desktop, its quit button with the question it asks
// and the screenshot key (game/MenuExtras.cpp).
void buildMenuExtras(Scene& scene, Transform& root, Transform& menuPanel, MenuAudio& audio);

} // namespace hl::menu

namespace hl::menu {

// The shops (game/MenuShops.cpp): the upgrades screen with its cards and pop-up (whose screen
// components it puts beside the manager), the powerups screen, and the content of the unlock
// pop-up, built after the pop-ups.
void buildUpgradesScreen(Scene& scene, const ScreenParts& parts, Transform& panel);
void buildPowerupsScreen(Scene& scene, PowerupShop& shop, Transform& panel);
// The main menu's bars of the selected bike's stats against the best its upgrades reach.
void buildMenuStatBars(Scene& scene, Transform& panel);
void buildPowerupUnlocked(Scene& scene, UIManager& ui);

} // namespace hl::menu
