// The upgrade pop-up's purchases: for diamonds, for a watched ad, and the animation that follows.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "services/AdsManager.h"
#include "services/CustomAnalytics.h"
#include "ui/MainMenu.h"
#include "ui/MenuAudio.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradeCards.h"
#include "ui/UpgradePopUp.h"

namespace hl {

namespace {
constexpr float kAnimationSeconds = 0.25f;
// The free upgrades set ID to these, so that card() finds the card whose values they animate.
constexpr int kBrakeCard = 3;
constexpr int kHandlingCard = 4;
} // namespace

// A value text counts from what it shows to the new value.
void UpgradePopUp::animateValue(int line, Level at) {
    // The end value is read from the data at once, so the level must have risen before this is
    // called. The card comes from ID, which must be right by then too.
    InGameData* s = inGameData.get();
    const UpgradeCard* c = card();
    ui::Text* t = totalUpgradePoints[line].get();
    if (!s || !c || !t) return;
    const bool whole = c->lines[line].shown == UpgradeCard::Shown::ArmorLevel;
    // The text on screen is the starting point: "12.5" counts from 12.5, and an empty text parses
    // as 0.
    const float from = std::strtof(t->text.c_str(), nullptr);
    const float to = c->shownValue(*s, line, at);
    Ref<ui::Text> target(t);
    // The callback runs after this method has returned, so it holds a Ref and checks it at each
    // step. Whole values are rounded to the nearest number, so 2.6 shows as "3".
    Tweens::custom(t, glm::vec4(from), glm::vec4(to), kAnimationSeconds, [target, whole](const glm::vec4& v) {
        if (target) target->text = whole ? std::to_string(int(std::lround(v.x))) : formatF1(v.x);
    });
}

void UpgradePopUp::upgrade() {
    InGameData* s = inGameData.get();
    const UpgradeCard* c = card();
    // At the top level, or while an upgrade plays out, a tap does nothing and the pop-up stays as
    // it is.
    if (!s || !c || upgrading_ || c->atMaximum(*s)) return;

    // Short of the price: the pop-up closes and nothing changes.
    const int price = c->price(*s);
    if (s->getDiamondsInventory() < price) {
        closePopUp();
        if (audio) audio->playMenuAudio(AudioClipType::button);
        return;
    }
    // Stays set through the animation and the closing, until onEnable clears it at the next
    // opening.
    upgrading_ = true;

    // The event names the level the stat goes to.
    if (c->eventName) {
        // A selected index outside the list sends an empty bike name with the event.
        const int bike = s->selectedBike();
        const std::string name =
            bike >= 0 && bike < int(s->hoverBikeUpgrades.size()) ? s->hoverBikeUpgrades[size_t(bike)].name : "";
        // Must be sent before c->upgrade below; afterwards currentLevel + 1 would be one level too
        // high.
        CustomAnalytics::customEvent(c->eventName, Json{{"Bike", name}, {"To Level", c->currentLevel(*s) + 1}});
    }

    // The level rises first, so the one save of the debit carries it too.
    c->upgrade(*s);
    // The argument is a change to the balance, not a new balance: a price of 50 goes in as -50.
    s->setDiamondsInventory(-price);
    if (upgradeLevel) upgradeLevel->text = std::to_string(c->currentLevel(*s) + 1);
    for (int i = 0; i < c->lineCount; ++i)
        animateValue(i, Level::current);
    showUpgradeAnimation(c->lineCount);
}

// Only starts the video. upgrading_ is left clear here, because grantFreeUpgrade refuses the
// reward when it is set.
void UpgradePopUp::freeUpgrade() {
    InGameData* s = inGameData.get();
    const UpgradeCard* c = card();
    if (!s || !c || upgrading_ || !*c->freeUpgradeType) return;
    // No ad to show: the pop-up closes and the offer stays for later.
    AdsManager* ads = adsManager.get();
    if (!ads || !ads->IsAdReady(AdType::FreeUpgrade) || c->atMaximum(*s) ||
        s->playerData.freeUpgradeOfferDecision != c->freeUpgradeType) {
        closePopUp();
        return;
    }
    // The reward comes with the video's end (grantFreeUpgrade, through the ad gateway).
    ads->ShowAd(AdType::FreeUpgrade);
}

// Returns true only when the upgrade was applied and, with a save service present, saved, so the
// caller can tell whether the reward is still owed.
bool UpgradePopUp::grantFreeUpgrade() {
    InGameData* s = inGameData.get();
    if (!s || upgrading_ || !gameObject().activeInHierarchy()) return false;
    // This refers to the stored field itself, which the upgrade methods below clear, so it must
    // not be read after they run.
    const std::string& offer = s->playerData.freeUpgradeOfferDecision;
    if (offer != "HANDLING" && offer != "BRAKE") return false;
    if (offer == "HANDLING")
        freeHandlingUpgrade();
    else
        freeBrakeUpgrade();
    // The free upgrade methods only change the data, so the save has to follow them to carry the
    // new level and the cleared offer together.
    if (SaveSerial* save = saveSerial.get()) save->SaveData();
    return true;
}

void UpgradePopUp::freeUpgradeDeclined() {
    if (!upgrading_ && gameObject().activeInHierarchy()) closePopUp();
}

// Changes the data first and the display second, since the level text, the counting value and the
// shop buttons all read the new level. Clearing the offer keeps the same reward from being granted
// twice.
void UpgradePopUp::freeBrakeUpgrade() {
    InGameData* s = inGameData.get();
    if (!s || upgrading_) return;
    upgrading_ = true;
    // The pop-up may be showing another card, and animateValue looks up its card by ID.
    ID = kBrakeCard;
    s->playerData.timeSinceLastFreeUpgradeOffer = 0;
    s->playerData.freeUpgradeClaimed = true;
    s->playerData.freeUpgradeOfferDecision.clear();
    s->upgradeBrakeLevel();
    if (upgradeLevel) upgradeLevel->text = std::to_string(s->getCurrentBrakeLevel() + 1);
    animateValue(0, Level::current);
    if (freeUpgradeButton) freeUpgradeButton->gameObject().setActive(false);
    showUpgradeAnimation(1);
    updateButtonUpgrade();
}

// Follows the same order as the brake upgrade, but this card has two value lines to animate
// instead of one.
void UpgradePopUp::freeHandlingUpgrade() {
    InGameData* s = inGameData.get();
    if (!s || upgrading_) return;
    upgrading_ = true;
    ID = kHandlingCard;
    s->playerData.timeSinceLastFreeUpgradeOffer = 0;
    s->playerData.freeUpgradeClaimed = true;
    s->playerData.freeUpgradeOfferDecision.clear();
    s->upgradeHandlingLevel();
    if (upgradeLevel) upgradeLevel->text = std::to_string(s->getCurrentHandlingLevel() + 1);
    animateValue(0, Level::current);
    animateValue(1, Level::current);
    if (freeUpgradeButton) freeUpgradeButton->gameObject().setActive(false);
    showUpgradeAnimation(2);
    updateButtonUpgrade();
}

// The argument is the number of lines to animate, capped at the three that exist. Both the paid
// and the free path end here, and the closing is scheduled here as well.
void UpgradePopUp::showUpgradeAnimation(int upgrades) {
    // The gains fade to white and count down to nothing.
    for (int i = 0; i < upgrades && i < 3; ++i) {
        ui::Text* gain = upgradePoints[i].get();
        if (!gain) continue;
        Tweens::to(gain, &gain->color, glm::vec4(1, 1, 1, 1), kAnimationSeconds);
        // The sign is split off so that the number can count down to zero and have it put back at
        // each step. A gain of "-0.4" counts from 0.4, reads "-0.2" at 0.2 and ends as a plain
        // "0.0".
        const float from = std::fabs(std::strtof(gain->text.c_str(), nullptr));
        const std::string sign = gain->text.empty() ? "" : gain->text.substr(0, 1);
        Ref<ui::Text> target(gain);
        Tweens::custom(gain, glm::vec4(from), glm::vec4(0), kAnimationSeconds, [target, sign](const glm::vec4& v) {
            if (target) target->text = v.x <= 0 ? "0.0" : sign + formatF1(v.x);
        });
    }
    if (audio) audio->playMenuAudio(AudioClipType::upgrade);
    if (upgradeButton) upgradeButton->gameObject().setActive(false);
    if (mainMenu) mainMenu->updateDiamondsInventory();
    // The closing starts as the counting ends, so with the default tweenTime the pop-up is gone
    // after 0.25 + 0.25 = 0.5 seconds.
    invoke(&UpgradePopUp::closePopUp, kAnimationSeconds);
}

void UpgradePopUp::updateButtonUpgrade() {
    for (buttonUpgrade* b : scene().findObjectsOfType<buttonUpgrade>())
        b->refresh();
}

} // namespace hl
