#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "run/RunOwner.h"
#include "engine/core/Dump.h"
#include "engine/core/Ref.h"
#include "ui/GameScreen.h"
#include "ui/ScreenSwitch.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

namespace ui {
class Image;
class RectTransform;
} // namespace ui

// The screen manager: owns every panel and pop-up and switches between them with short slides and
// zooms, and nothing else. What each screen does lives in its own component, whose buttons game/
// binds to it straight; what the game does as a screen is left or entered (the run starts, the
// menus refresh) it hears through the callbacks below, which game/ connects. Every panel is
// authored by the menu builder.
class UIManager : public ScreenSwitch, public GlobalInstance<UIManager, "UIManager"> {
public:
    // Panels, one per GameScreen value (4 is empty); pop-ups are a dimmer image whose first child
    // is the body that zooms.
    std::vector<Ref<ui::RectTransform>> screens;

    // The tab bar's buttons (GameScreen 0-3) and their sprites: [0] selected, [1] normal.
    std::vector<Ref<ui::Image>> buttonImages;
    std::vector<std::string> tabButtonSprites;

    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up

    // Told as a switch begins (before any panel moves), as it has moved the panels, and once the
    // first screen is on at start-up.
    std::function<void(GameScreen from, GameScreen to)> onLeaving;
    std::function<void(GameScreen from, GameScreen to)> onEntered;
    std::function<void()> onStarted;

    void awake() override;
    void start() override;
    void onDestroy() override;

    GameScreen currentScreen() const override { return currentScreen_; }
    void setCurrentScreen(GameScreen screen) override;

    // Screen switching.
    void ToScreen(GameScreen toScreen) override;
    void screenFlyIn(int screen) override;
    void screenFlyOut(int screen) override;
    void popUpAnimation(int panel) override;
    void closePopUpAnimation(int panel) override;
    void OnClickOk(int screen) { closePopUpAnimation(screen); }
    void DisablePopUp(int screen, float delay); // runs the timed routine
    void GameplayScreenFlyIn(float tweenMultiplier) override;
    void GameplayScreenFlyOut() override;

    ui::RectTransform* panel(int screen) const override;
    bool panelOpen(int screen) const override;

private:
    GameScreen currentScreen_ = GameScreen::Menu;
    Routine disablePopUpRoutine(int screen, float delay);
    // A panel opened again before its pending deactivation must stay open.
    void keepOpen(int screen);
    std::vector<RoutineId> pendingDisable_ = std::vector<RoutineId>(kGameScreenCount, 0);
    void markTab();
};

// The texts of the named text fields of every visible panel of `ui`, as name -> text, under "texts"
// of the UI toolkit's "ui" dump section (registered by the manager as it wakes).
void writeUiTexts(const UIManager* ui, Json& uiSection);

} // namespace hl
