#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/GameScreen.h"

namespace hl {

class DailyRewards;
class GarageScreen;
class MainMenu;
class MenuAudio;
class RunFlow;

// What the game does as the screen manager leaves and enters a screen: a run's pop-up left for
// the menu ends the chase, the menus bring the garage back and refresh what they show, the run's
// screen starts the run, and the balance follows on every screen. game/ connects the manager's
// callbacks to it and hands it the screens it refreshes.
class ScreenEntry : public Component {
public:
    Ref<RunFlow> runFlow;
    Ref<GarageScreen> garageScreen;
    Ref<MainMenu> mainMenu;
    Ref<DailyRewards> dailyRewards;
    Ref<MenuAudio> audio;

    void leaving(GameScreen from, GameScreen to);
    void entered(GameScreen from, GameScreen to);
    // Once the first screen is on: the selected bike with its abilities, and the music.
    void started();
};

} // namespace hl
