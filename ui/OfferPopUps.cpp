#include "ui/OfferPopUps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/InGameData.h"
#include "progression/PlayerData.h"
#include "services/AdsManager.h"
#include "services/CustomAnalytics.h"
#include "ui/RunFlow.h"
#include "ui/UIManager.h"

namespace hl {

void OfferPopUps::awake() {
    screens_.reset(getComponent<UIManager>());
    if (!screens_) Log::error("OfferPopUps: no screen manager beside it");
}

bool OfferPopUps::isDailyRewardAdAvailable() const {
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

bool OfferPopUps::offerDoubleDiamonds() {
    UIManager* ui = screens_.get();
    InGameData* store = InGameData::Instance();
    AdsManager* ads = AdsManager::Instance();
    if (!ui || !ads || !ads->IsAdReady(AdType::DoubleDiamonds) || !store ||
        store->playerData.timesPlayed < kRunsBeforeDoubleDiamonds)
        return false;
    ui->popUpAnimation(int(GameScreen::DoubleDiamonds));
    return true;
}

void OfferPopUps::OnClickDoubleDiamonds() {
    UIManager* ui = screens_.get();
    RunFlow* run = ui ? ui->runFlow() : nullptr;
    if (!run) return;
    run->leaveMenuSlides();
    ui->closePopUpAnimation(int(GameScreen::DoubleDiamonds));
    run->driveOff(2);
}

void OfferPopUps::OnClickDoubleDiamondsSkip() {
    UIManager* ui = screens_.get();
    RunFlow* run = ui ? ui->runFlow() : nullptr;
    if (!run) return;
    CustomAnalytics::customEvent("ad skip", Json{{"rewarded", true}, {"placement", "DoubleDiamonds"}});
    run->leaveMenuSlides();
    ui->closePopUpAnimation(int(GameScreen::DoubleDiamonds));
    run->driveOff(1);
}

void OfferPopUps::showPowerupUnlockPopup() {
    UIManager* ui = screens_.get();
    if (ui && ui->currentScreen() != GameScreen::Gameplay)
        ui->popUpAnimation(int(GameScreen::PowerupUnlocked));
}

void OfferPopUps::OnClickRewards() {
    if (UIManager* ui = screens_.get()) ui->popUpAnimation(int(GameScreen::Rewards));
}

} // namespace hl
