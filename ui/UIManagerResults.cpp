// The run results and the daily rewards, as far as the menus need them now: the results pop-up
// opens and the run is counted; the conversion of a run into diamonds comes with the results.
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "progression/PlayerData.h"
#include "services/AdsManager.h"
#include "services/CustomAnalytics.h"
#include "ui/UIManager.h"

#include "engine/math/MathUtil.h"
#include "ui/UIManagerRide.h"

namespace hl {

// The next package is the first of the five not claimed today.
bool UIManager::isDailyRewardAdAvailable() const {
    AdsManager* ads = AdsManager::Instance();
    InGameData* store = InGameData::Instance();
    if (!ads || !store) return false;
    const PlayerData& p = store->playerData;
    const std::string* claimed[] = {&p.dailyReward1ClaimedDay, &p.dailyReward2ClaimedDay,
                                    &p.dailyReward3ClaimedDay, &p.dailyReward4ClaimedDay,
                                    &p.dailyReward5ClaimedDay};
    std::string today = todayClaimDate();
    for (int n = 0; n < 5; ++n)
        if (*claimed[n] != today) return ads->IsAdReady(AdType(int(AdType::DailyRewardPackage1) + n));
    return false;
}

void UIManager::OnGameOver(const std::string& gameOverReason, int, int, float, int, int, float, float, float,
                           float) {
    if (InGameData* store = InGameData::Instance())
        store->playerData.timesPlayed = addSaturated(store->playerData.timesPlayed, 1);
    GameplayScreenFlyOut();
    if (title) title->text = gameOverReason;
    popUpAnimation(int(GameScreen::GameOver));
    currentScreen = GameScreen::GameOver;
    // Saves the record with the run counted.
    if (InGameData* store = InGameData::Instance()) store->setDiamondsInventory(0);
}

void UIManager::showReviveMePopUp(const std::string& gameOverReason) {
    if (reviveMePopUpTitle) reviveMePopUpTitle->text = gameOverReason;
    currentScreen = GameScreen::ReviveMe;
    popUpAnimation(int(GameScreen::ReviveMe));
}

// Until the ad service is wired in, a shown ad rewards at once, as in the desktop editor.
void UIManager::OnClickReviveMe() {
    closePopUpAnimation(int(GameScreen::ReviveMe));
    ride::continueRun(findPlayer());
}

void UIManager::SkipReviveMe() {
    CustomAnalytics::customEvent("ad skip", Json{{"rewarded", true}, {"placement", "ReviveMe"}});
    closePopUpAnimation(int(GameScreen::ReviveMe));
    ride::showGameOver(findPlayer());
}

void UIManager::OnClickDoubleDiamonds() {
    ride::setRewardedAdDiamondMultiplier(findPlayer(), 2);
    screenFlyOut(int(GameScreen::Aurora));
    screenFlyOut(int(GameScreen::GameMode));
    screenFlyOut(int(GameScreen::LevelSelection));
    closePopUpAnimation(int(GameScreen::DoubleDiamonds));
    setDiskToExitRotation();
}

void UIManager::OnClickDoubleDiamondsSkip() {
    CustomAnalytics::customEvent("ad skip", Json{{"rewarded", true}, {"placement", "DoubleDiamonds"}});
    screenFlyOut(int(GameScreen::Aurora));
    screenFlyOut(int(GameScreen::GameMode));
    screenFlyOut(int(GameScreen::LevelSelection));
    closePopUpAnimation(int(GameScreen::DoubleDiamonds));
    ride::setRewardedAdDiamondMultiplier(findPlayer(), 1);
    setDiskToExitRotation();
}

void UIManager::showPowerupUnlockPopup() {
    if (currentScreen != GameScreen::Gameplay) popUpAnimation(int(GameScreen::PowerupUnlocked));
}

void UIManager::OnClickRewards() { popUpAnimation(int(GameScreen::Rewards)); }

} // namespace hl
