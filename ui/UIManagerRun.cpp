// The run flow of the screen manager: play, pause, resume, restart, next level, quit.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "services/AdsManager.h"
#include "ui/UIManager.h"
#include "ui/UIManagerRide.h"

namespace hl {

namespace {
constexpr int kRunsBeforeDoubleDiamonds = 4;
}

void UIManager::OnClickPlay() {
    // 1.
    ride::rearmTutorialDelay();
    // 2. The double-diamonds offer, never in the first four runs.
    InGameData* store = InGameData::Instance();
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsAdReady(AdType::DoubleDiamonds) && store &&
        store->playerData.timesPlayed >= kRunsBeforeDoubleDiamonds) {
        popUpAnimation(int(GameScreen::DoubleDiamonds));
        return;
    }
    // 3. Straight on: the turntable turns to the road and the bike drives off into the run.
    screenFlyOut(int(GameScreen::Aurora));
    screenFlyOut(int(GameScreen::GameMode));
    screenFlyOut(int(GameScreen::LevelSelection));
    rotationVelocity = 0;
    ride::setRewardedAdDiamondMultiplier(findPlayer(), 1);
    if (Garage* g = Garage::Instance()) g->setDiskToExitRotation();
}

void UIManager::OnClickPause() {
    // Down, the bike's run ends in half a second: a pause now would open under the end's pop-up.
    if (ride::bikeIsDown(findPlayer())) return;
    ride::stopLowFuelSound(findPlayer());
    GameplayScreenFlyOut();
    popUpAnimation(int(GameScreen::Pause));
    // Scaled: the time scale is still 1 when it is scheduled.
    invoke(&UIManager::pauseTime, tweenTime);
}

void UIManager::pauseTime() {
    if (ui::RectTransform* hud = panel(int(GameScreen::Gameplay))) hud->gameObject().setActive(false);
    Time::setTimeScale(0);
    setCurrentScreen(GameScreen::Pause);
}

void UIManager::onClickResume() {
    ride::rearmTutorialDelay();
    Time::setTimeScale(1);
    ride::startRunHud(*this);
    GameplayScreenFlyIn(2);
    if (isPopUp(currentScreen())) closePopUpAnimation(int(currentScreen()));
    setCurrentScreen(GameScreen::Gameplay);
}

void UIManager::OnClickRestart() {
    ride::rearmTutorialDelay();
    ride::destroyActiveEnemy(findPlayer());
    logScreenVisitEvent("Gameover -> Restart");
    Time::setTimeScale(1);
    ride::startRunHud(*this);
    GameplayScreenFlyIn(6);
    if (isPopUp(currentScreen())) closePopUpAnimation(int(currentScreen()));
    setCurrentScreen(GameScreen::Gameplay);
    ride::startRun(findPlayer());
}

void UIManager::OnClickNextLevel() {
    ride::selectNextLevel();
    OnClickRestart();
}

void UIManager::OnQuitDown() {
    logScreenVisitEvent("Exit");
    Application::quit();
}

void UIManager::setDiskToExitRotation() {
    rotationVelocity = 0;
    if (Garage* g = Garage::Instance()) g->setDiskToExitRotation();
}

} // namespace hl
