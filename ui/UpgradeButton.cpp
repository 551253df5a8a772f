// The upgrade card's refresh: level, price, affordability and the free-upgrade offer.
#include "ui/UpgradeButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "services/AdsManager.h"
#include "ui/UpgradeCards.h"

namespace hl {

// Recording the balance after the refresh keeps the next update() from refreshing again for the
// same value.
void buttonUpgrade::onEnable() {
    refresh();
    if (InGameData* s = inGameData.get()) lastDiamondsValue = s->getDiamondsInventory();
}

// Polls the balance each frame and redraws only when it differs from the last one seen; without a
// store, the remembered value stays as it was.
void buttonUpgrade::update() {
    InGameData* s = inGameData.get();
    if (!s) return;
    int balance = s->getDiamondsInventory();
    if (balance != lastDiamondsValue) refresh();
    lastDiamondsValue = balance;
}

// Each list is checked on its own, so one too short for the index leaves that property unchanged.
// The index must not be negative.
void buttonUpgrade::setSprite(int index) {
    if (!buttonImage) return;
    if (index < int(buttonSprites.size())) buttonImage->sprite = buttonSprites[size_t(index)];
    if (index < int(buttonTints.size())) buttonImage->color = buttonTints[size_t(index)];
}

void buttonUpgrade::refresh() {
    InGameData* s = inGameData.get();
    const UpgradeCard* card = upgradeCard(ID);
    if (!s || !card) return;
    if (cost) cost->text.clear();
    setSprite(0);
    // Undoes what an earlier pass at the top level may have hidden or shown.
    if (buttonPurchase) buttonPurchase->setActive(true);
    if (maxBadge) maxBadge->setActive(false);

    // Level out of the maximum, both counted from 1.
    const int level = card->currentLevel(*s) + 1;
    const int maximum = card->maximum(*s);
    if (upgradeLevel) upgradeLevel->text = std::to_string(level) + "/" + std::to_string(maximum);
    // A stored level of 4 with a maximum of 5 reads "5/5" and stops here, with the price left
    // blank.
    if (level >= maximum) {
        disablePurchaseButtons();
        if (maxBadge) maxBadge->setActive(true);
        return;
    }
    // The ad button stands in for the price while the free upgrade is offered.
    if (*card->freeUpgradeType && checkForFreeUpgrade(card->freeUpgradeType)) return;

    const int price = card->price(*s);
    if (cost) cost->text = std::to_string(price);
    // A balance equal to the price still counts as affordable; below it only the look changes, and
    // the button stays active.
    if (s->getDiamondsInventory() < price) setSprite(1);
}

bool buttonUpgrade::checkForFreeUpgrade(const std::string& freeUpgradeType) {
    InGameData* s = inGameData.get();
    if (!s) return false;
    s->checkForFreeUpgrade();
    AdsManager* ads = adsManager.get();
    const bool offered = s->playerData.freeUpgradeOfferDecision == freeUpgradeType && ads &&
                         ads->IsAdReady(AdType::FreeUpgrade);
    // The two buttons get opposite states, so a lapsed offer also brings the purchase button back.
    if (buttonPurchase) buttonPurchase->setActive(!offered);
    if (buttonAd) buttonAd->setActive(offered);
    return offered;
}

void buttonUpgrade::disablePurchaseButtons() {
    if (buttonPurchase) buttonPurchase->setActive(false);
    if (buttonAd) buttonAd->setActive(false);
}

} // namespace hl
