/*
 * Puts the double-diamonds offer between the play button and the ride, and opens the
 * powerup-unlocked notice. While the offer is open the run waits; the reward, the skip and a
 * declined video all meet in endDoubleDiamonds, which clears doubleDiamondsOpen_ and hands RunFlow
 * the multiplier. awake has to find the UIManager first, as no pop-up opens without it.
 */
#include "ui/OfferPopUps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/InGameData.h"
#include "services/AdsManager.h"
#include "ui/RunFlow.h"
#include "ui/UIManager.h"

namespace hl {

void OfferPopUps::awake() {
    screens_.reset(getComponent<UIManager>());
    if (!screens_) Log::error("OfferPopUps: no screen manager beside it");
}

bool OfferPopUps::offerDoubleDiamonds() {
    UIManager* ui = screens_.get();
    InGameData* store = InGameData::Instance();
    AdsManager* ads = AdsManager::Instance();
    if (!ui || !ads || !ads->IsAdReady(AdType::DoubleDiamonds) || !store ||
        store->playerData.timesPlayed < kRunsBeforeDoubleDiamonds)
        return false;
    doubleDiamondsOpen_ = true;
    ui->popUpAnimation(int(GameScreen::DoubleDiamonds));
    return true;
}

void OfferPopUps::OnClickDoubleDiamonds() {
    if (!doubleDiamondsOpen_) return;
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowAd(AdType::DoubleDiamonds);
    else
        doubleDiamondsDeclined();
}

void OfferPopUps::OnClickDoubleDiamondsSkip() {
    if (!doubleDiamondsOpen_) return;
    AdsManager::adSkipEvent(AdType::DoubleDiamonds);
    endDoubleDiamonds(1);
}

void OfferPopUps::endDoubleDiamonds(float multiplier) {
    UIManager* ui = screens_.get();
    RunFlow* run = ui ? ui->runFlow() : nullptr;
    // A second ending, such as a skip arriving after the reward, finds the flag cleared and stops
    // here, so one offer starts one ride.
    if (!run || !doubleDiamondsOpen_) return;
    doubleDiamondsOpen_ = false;
    run->leaveMenuSlides();
    ui->closePopUpAnimation(int(GameScreen::DoubleDiamonds));
    run->driveOff(multiplier);
}

void OfferPopUps::showPowerupUnlockPopup() {
    UIManager* ui = screens_.get();
    // During a ride the notice is dropped, not queued.
    if (ui && ui->currentScreen() != GameScreen::Gameplay)
        ui->popUpAnimation(int(GameScreen::PowerupUnlocked));
}

} // namespace hl
