/*
 * Carries out the button presses that start, pause, resume, restart and leave a run. The screen
 * manager's current screen acts as the state: pausing is allowed from Gameplay alone, and resume
 * and restart read it to know which pop-up to close. The time scale is the other shared state, set
 * to 0 by the pause and restored on the way back. The bike is looked up when needed, and steps
 * whose collaborator is absent are skipped.
 */
#include "ui/RunFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "progression/Garage.h"
#include "ride/CameraScript.h"
#include "ride/Player.h"
#include "ui/GarageTurntable.h"
#include "ui/OfferPopUps.h"
#include "services/CustomAnalytics.h"
#include "ui/RunBike.h"
#include "ui/RunHud.h"
#include "ui/ScreenSwitch.h"
#include "world/Enemy.h"
#include "world/InGameTutorial.h"
#include "world/LevelManager.h"

namespace hl {

void RunFlow::awake() {
    if (!screens) Log::error("RunFlow: no screen manager handed to it");
}

Player* RunFlow::findPlayer() { return findRunBike(*this, player); }

void RunFlow::OnClickPlay() {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    rearmTutorialDelay();
    // When the double diamonds offer takes over, nothing more happens here: the menus stay and the
    // bike does not drive off yet.
    if (offers && offers->offerDoubleDiamonds()) return;
    // Straight on: the turntable turns to the road and the bike drives off into the run.
    leaveMenuSlides();
    // A multiplier of 1 means no bonus, and overwrites one set for an earlier ride.
    driveOff(1);
}

void RunFlow::leaveMenuSlides() {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    ui->screenFlyOut(int(GameScreen::Aurora));
    ui->screenFlyOut(int(GameScreen::GameMode));
    ui->screenFlyOut(int(GameScreen::LevelSelection));
}

void RunFlow::driveOff(float diamondMultiplier) {
    if (turntable) turntable->stopSpin();
    if (Player* bike = findPlayer())
        bike->setRewardedAdDiamondMultiplier(diamondMultiplier);
    if (Garage* g = garage.get()) g->setDiskToExitRotation();
}

void RunFlow::setDiskToExitRotation() {
    if (turntable) turntable->stopSpin();
    if (Garage* g = garage.get()) g->setDiskToExitRotation();
}

void RunFlow::OnClickPause() {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    // Only a run in progress pauses; over the results or an offer the button does nothing.
    if (ui->currentScreen() != GameScreen::Gameplay) return;
    Player* bike = findPlayer();
    // Down, the bike's run ends in half a second: a pause now would open under the end's pop-up.
    if (bike && bike->immobilized) return;
    // Done while the clock still runs; time stops only after the pop-up's tween.
    if (bike) bike->stopLowFuelWarning();
    ui->GameplayScreenFlyOut();
    ui->popUpAnimation(int(GameScreen::Pause));
    // Scaled: the time scale is still 1 when it is scheduled, unless a lesson stopped it.
    if (Time::timeScale() > 0)
        invoke(&RunFlow::pauseTime, ui->tweenTime);
    else
        startRoutine(pauseAfterRealtime(ui->tweenTime));
}

Routine RunFlow::pauseAfterRealtime(float seconds) {
    // A scaled wait would never finish here, because the time scale is already 0.
    co_await waitForSecondsRealtime(seconds);
    pauseTime();
}

void RunFlow::rearmTutorialDelay() {
    if (InGameTutorial* tutorial = inGameTutorial.get()) tutorial->rearmDelay();
}

// The second half of the pause, run after the pop-up's tween. Stopping the clock at the click
// would also stop the scaled invoke that leads here.
void RunFlow::pauseTime() {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    if (ui::RectTransform* panel = ui->panel(int(GameScreen::Gameplay))) panel->gameObject().setActive(false);
    Time::setTimeScale(0);
    ui->setCurrentScreen(GameScreen::Pause);
}

void RunFlow::onClickResume() {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    rearmTutorialDelay();
    // An open lesson keeps the run paused.
    Time::setTimeScale(InGameTutorial::runTimeScale());
    if (hud) hud->updateInventoryVisuals();
    ui->GameplayScreenFlyIn(2);
    // The current screen still names the open pop-up here; it must be closed before the next line
    // replaces that value with Gameplay.
    if (isPopUp(ui->currentScreen())) ui->closePopUpAnimation(int(ui->currentScreen()));
    ui->setCurrentScreen(GameScreen::Gameplay);
}

// Serves the pause as well as the results: whichever pop-up is current gets closed. The old chaser
// goes before the bike starts again, so it does not follow into the new run.
void RunFlow::OnClickRestart() {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    rearmTutorialDelay();
    endChase();
    CustomAnalytics::screenVisitEvent("Gameover -> Restart");
    // Set to 1 outright, unlike resume, which keeps the clock stopped for an open lesson.
    Time::setTimeScale(1);
    if (hud) hud->updateInventoryVisuals();
    ui->GameplayScreenFlyIn(6);
    if (isPopUp(ui->currentScreen())) ui->closePopUpAnimation(int(ui->currentScreen()));
    ui->setCurrentScreen(GameScreen::Gameplay);
    if (Player* bike = findPlayer()) bike->GameplayStarted();
}

void RunFlow::OnClickNextLevel() {
    // The level has to change before the restart, which starts the bike's run.
    if (LevelManager* lm = levelManager.get()) lm->setLevel(lm->currentLevel + 1);
    OnClickRestart();
}

void RunFlow::OnQuitDown() {
    CustomAnalytics::screenVisitEvent("Exit");
    Application::quit();
}

void RunFlow::startRun() {
    if (!screens) return;
    if (hud) hud->updateInventoryVisuals();
    if (Player* bike = findPlayer()) bike->GameplayStarted();
}

// Destroys the enemy's object, where leaveRunForMenus() only disables it.
void RunFlow::endChase() {
    Player* bike = findPlayer();
    // The enemy has no removal of its own yet: its object goes.
    if (bike && bike->activeEnemy)
        bike->activeEnemy->gameObject().scene().destroy(bike->activeEnemy->gameObject());
}

void RunFlow::leaveRunForMenus() {
    Player* bike = findPlayer();
    if (bike) bike->leaveRun();
    if (CameraScript* cam = cameraScript.get()) {
        // The garage bikes are put back before the camera turns to them, and only when there is a
        // camera to send there.
        if (Garage* g = garage.get()) g->resetHoverBikePositions();
        cam->toGarage();
    }
    if (bike && bike->activeEnemy) bike->activeEnemy->gameObject().setActive(false);
}

} // namespace hl
