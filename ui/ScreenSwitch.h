#pragma once
#include "engine/core/Component.h"
#include "ui/GameScreen.h"

namespace hl {

namespace ui {
class RectTransform;
}

// What a screen needs of the panel switch: which screen is on, and the slides and zooms that
// change it. The screen manager is the one the game builds; a screen is handed it by game/ and
// never includes the manager itself.
class ScreenSwitch : public Component {
public:
    float tweenTime = 0.25f; // seconds of a slide or a zoom

    // The screen the manager is on. Setting it tells the ride whether a run is on (the HUD), the
    // garage is on show (the menu screens) or the run is halted (pause, offers, results).
    virtual GameScreen currentScreen() const = 0;
    virtual void setCurrentScreen(GameScreen screen) = 0;

    virtual void ToScreen(GameScreen toScreen) = 0;
    virtual void screenFlyIn(int screen) = 0;
    virtual void screenFlyOut(int screen) = 0;
    virtual void popUpAnimation(int panel) = 0;
    virtual void closePopUpAnimation(int panel) = 0;
    virtual void GameplayScreenFlyIn(float tweenMultiplier) = 0;
    virtual void GameplayScreenFlyOut() = 0;

    // A screen's panel; nullptr (and a logged error) when the index names no authored panel.
    virtual ui::RectTransform* panel(int screen) const = 0;
    // Whether a screen's panel is authored and open itself; false without a word otherwise.
    virtual bool panelOpen(int screen) const = 0;
};

} // namespace hl
