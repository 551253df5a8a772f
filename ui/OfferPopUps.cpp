/*
 * Runs the double-diamonds offer from opening to the start of the run, and shows the unlock
 * notice. One flag marks the offer as open. Reward, skip and decline all end in endDoubleDiamonds,
 * which clears the flag, so a second answer does nothing.
 */
#include "ui/OfferPopUps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/InGameData.h"
#include "services/AdsManager.h"
#include "ui/RunFlow.h"
#include "ui/ScreenSwitch.h"

namespace hl {

void OfferPopUps::awake() {
    if (!screens) Log::error("OfferPopUps: no screen manager handed to it");
}

bool OfferPopUps::offerDoubleDiamonds() {
    ScreenSwitch* ui = screens.get();
    InGameData* store = inGameData.get();
    AdsManager* ads = adsManager.get();
    // With timesPlayed at 3 there is no offer; at 4 it may open.
    if (!ui || !ads || !ads->IsAdReady(AdType::DoubleDiamonds) || !store ||
        store->playerData.timesPlayed < kRunsBeforeDoubleDiamonds)
        return false;
    doubleDiamondsOpen_ = true;
    ui->popUpAnimation(int(GameScreen::DoubleDiamonds));
    return true;
}

void OfferPopUps::OnClickDoubleDiamonds() {
    if (!doubleDiamondsOpen_) return;
    // Without an ads service no video could report its end, so the run starts at once with single
    // diamonds.
    if (AdsManager* ads = adsManager.get())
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
    ScreenSwitch* ui = screens.get();
    RunFlow* run = ui ? runFlow.get() : nullptr;
    // Checked before the flag is cleared, so the offer is not used up when there is no run to
    // start.
    if (!run || !doubleDiamondsOpen_) return;
    doubleDiamondsOpen_ = false;
    run->leaveMenuSlides();
    ui->closePopUpAnimation(int(GameScreen::DoubleDiamonds));
    run->driveOff(multiplier);
}

void OfferPopUps::showPowerupUnlockPopup() {
    ScreenSwitch* ui = screens.get();
    if (ui && ui->currentScreen() != GameScreen::Gameplay)
        ui->popUpAnimation(int(GameScreen::PowerupUnlocked));
}

} // namespace hl
