// The upgrade pop-up's opening, filling and closing.
#include "ui/UpgradePopUp.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "services/AdsManager.h"
#include "ui/UpgradeCards.h"

namespace hl {

namespace {
constexpr float kDimmerAlpha = 0.75f;
constexpr float kUpgradeButtonBesideAd = -200; // where the upgrade button moves beside the ad button
} // namespace

// The screen manager may set backdrop beforehand; only an empty reference is filled from the
// pop-up's own object.
void UpgradePopUp::awake() {
    if (!backdrop) backdrop.reset(getComponent<ui::Image>());
}

const UpgradeCard* UpgradePopUp::card() const { return upgradeCard(ID); }

// Runs on each opening, so it also undoes whatever the last closing left under way. The two
// cancelled calls matter when the pop-up reopens before they fire: a pending DisableMe would hide
// it again moments later. upgrading_ is cleared here and nowhere else.
void UpgradePopUp::onEnable() {
    upgrading_ = false;
    cancelInvoke(&UpgradePopUp::DisableMe);
    cancelInvoke(&UpgradePopUp::closePopUp);
    // Drawn over every screen while it is open.
    transform().setAsLastSibling();
    populate();
    // A shrink still running from closePopUp would fight the zoom over the same scale, so it is
    // dropped first. The panel grows from nothing to openScale, 0.6 by default rather than 1.
    if (Panel) {
        Tweens::killAll(&Panel->gameObject());
        Panel->transform().setLocalScale(glm::vec3(0));
        Tweens::scale(Panel->transform(), glm::vec3(openScale), tweenTime);
    }
    if (backdrop) {
        Tweens::killAll(backdrop.get());
        Tweens::to(backdrop.get(), &backdrop->color, glm::vec4(0, 0, 0, kDimmerAlpha), tweenTime);
    }
}

// Blanks the pop-up first and fills it afterwards, so each early return below leaves empty texts
// and hidden buttons instead of the previous card's.
void UpgradePopUp::populate() {
    // Everything a card does not fill reads empty, the gains green, the upgrade button centred.
    if (upgradeButton) {
        upgradeButton->gameObject().setActive(false);
        upgradeButton->anchoredPosition.x = 0;
    }
    if (freeUpgradeButton) freeUpgradeButton->gameObject().setActive(false);
    for (int i = 0; i < 3; ++i) {
        // The first line's label is not cleared; it keeps its text until the card writes its own.
        if (upgradeTitle[i] && i > 0) upgradeTitle[i]->text.clear();
        if (totalUpgradePoints[i]) totalUpgradePoints[i]->text.clear();
        if (upgradePoints[i]) {
            upgradePoints[i]->text.clear();
            upgradePoints[i]->color = gainColor;
        }
    }
    if (cost) cost->text.clear();

    InGameData* s = inGameData.get();
    const UpgradeCard* c = card();
    if (!s || !c) return;
    if (title) title->text = c->title;
    if (description) description->text = (s->*(c->description))();
    // lineCount must not exceed 3, the size of the text arrays.
    for (int i = 0; i < c->lineCount; ++i) {
        if (upgradeTitle[i]) upgradeTitle[i]->text = c->lines[i].label;
        if (totalUpgradePoints[i]) totalUpgradePoints[i]->text = c->valueText(*s, i, Level::current);
    }
    if (upgradeAvatar && c->avatar < int(upgradeSprites.size()))
        upgradeAvatar->sprite = upgradeSprites[size_t(c->avatar)];
    // Levels count from zero but are shown from one: level 0 reads "1".
    if (upgradeLevel) upgradeLevel->text = std::to_string(c->currentLevel(*s) + 1);

    // At the top level: the values alone, nothing to buy.
    if (c->atMaximum(*s)) return;
    for (int i = 0; i < c->lineCount; ++i)
        if (upgradePoints[i]) upgradePoints[i]->text = c->gainText(*s, i);
    const int price = c->price(*s);
    if (cost) cost->text = std::to_string(price);
    // A balance equal to the price still counts as affordable. With 40 diamonds and a price of 50
    // the index is 1, yet the button stays usable and upgrade() handles the shortfall.
    const int sprite = s->getDiamondsInventory() < price ? 1 : 0;
    if (buttonImage && sprite < int(buttonSprites.size())) buttonImage->sprite = buttonSprites[size_t(sprite)];
    if (buttonImage && sprite < int(buttonTints.size())) buttonImage->color = buttonTints[size_t(sprite)];

    // Brake and handling: the free upgrade beside the paid one while it is offered.
    AdsManager* ads = adsManager.get();
    // The type's first character is tested before the comparison, because a card without a free
    // upgrade would otherwise match a cleared offer.
    if (*c->freeUpgradeType && s->playerData.freeUpgradeOfferDecision == c->freeUpgradeType && ads &&
        ads->IsAdReady(AdType::FreeUpgrade)) {
        if (upgradeButton) upgradeButton->anchoredPosition.x = kUpgradeButtonBesideAd;
        if (freeUpgradeButton) freeUpgradeButton->gameObject().setActive(true);
    }
    if (upgradeButton) upgradeButton->gameObject().setActive(true);
}

// Shrinks and fades over tweenTime and deactivates the object only then, so the closing can be
// seen. onEnable cancels that last step if the pop-up reopens sooner.
void UpgradePopUp::closePopUp() {
    if (Panel) {
        Tweens::killAll(&Panel->gameObject());
        Tweens::scale(Panel->transform(), glm::vec3(0), tweenTime);
    }
    if (backdrop) {
        Tweens::killAll(backdrop.get());
        Tweens::to(backdrop.get(), &backdrop->color, glm::vec4(0, 0, 0, 0), tweenTime);
    }
    invoke(&UpgradePopUp::DisableMe, tweenTime);
}

void UpgradePopUp::DisableMe() { gameObject().setActive(false); }

} // namespace hl
