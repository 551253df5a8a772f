#include "ui/ScreenEntry.h"

#include "services/Settings.h"
#include "ui/DailyRewards.h"
#include "ui/GarageScreen.h"
#include "ui/MainMenu.h"
#include "ui/MenuAudio.h"
#include "ui/RunFlow.h"

namespace hl {

void ScreenEntry::leaving(GameScreen from, GameScreen to) {
    // Leaving a run's pop-up for the menu: the chasing enemy goes for good.
    if ((from == GameScreen::Pause || from == GameScreen::GameOver) && to == GameScreen::Menu && runFlow)
        runFlow->endChase();
}

void ScreenEntry::entered(GameScreen, GameScreen to) {
    // Menu screens over the garage.
    if (isMenuScreen(to)) {
        if (runFlow) runFlow->leaveRunForMenus();
        if (to == GameScreen::Menu) {
            if (garageScreen) {
                garageScreen->setHoverBike(Settings::lastSelectedBike());
                garageScreen->updateMenuVisuals();
            }
            if (mainMenu) mainMenu->showRewardNotification(dailyRewards && dailyRewards->isDailyRewardAdAvailable());
        } else if (to == GameScreen::Garage && garageScreen) {
            garageScreen->updateGarageVisuals();
            garageScreen->loadHoverBikeSpecialAbilities();
        }
    }
    if (to == GameScreen::Gameplay && runFlow) runFlow->startRun();
    // The balance may have changed on any screen.
    if (mainMenu) mainMenu->updateDiamondsInventory();
}

void ScreenEntry::started() {
    if (garageScreen) {
        garageScreen->loadHoverBikeSpecialAbilities();
        garageScreen->setHoverBike(Settings::lastSelectedBike());
    }
    if (audio) audio->startMusic();
}

} // namespace hl
