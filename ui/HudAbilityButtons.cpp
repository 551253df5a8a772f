/*
 * Decides each frame which ability buttons are shown and which are lit. updateButtonColors
 * combines the shop unlocks with the bike's uses, asks usable whether the ability would do
 * something now, and stores the answer in lit_ for lit() to report. The counts are written
 * separately by updateInventoryVisuals, which must be called when they change. One index runs
 * through the widgets, the unlock flags and Player::Ability, so their orders must agree.
 */
#include "ui/HudAbilityButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "ride/BikeAbilities.h"
#include "ride/Player.h"
#include "ui/AdButtonTween.h"
#include "world/Enemy.h"
#include "world/Mine.h"

#include <cstdio>

namespace hl {

namespace {
using A = Player::Ability;

bool unlocked(const InGameData* data, int i) {
    // Without a store nothing is held back.
    if (!data) return true;
    const PlayerData& d = data->playerData;
    const bool flags[HudAbilityButtons::kCount] = {d.isHacktivistUnlocked, d.isEmpUnlocked,
                                                   d.isTimeTravelUnlocked, d.isShieldUnlocked,
                                                   d.isMissileUnlocked};
    return flags[i];
}

// An empty slot or a mine already hacked gives the hack nothing to do.
bool any_mine_unhacked(const BikeAbilities& p) {
    for (const Ref<Mine>& m : p.mines)
        if (const Mine* mine = m.get(); mine && !mine->isHacked) return true;
    return false;
}
} // namespace

bool HudAbilityButtons::usable(Player& bike, int i) {
    BikeAbilities* powers = bike.abilities();
    if (!powers) return false;
    BikeAbilities& p = *powers;
    const A a = A(i);
    if (p.abilityCount(a) < 1) return false;
    switch (a) {
    case A::Hacktivist: {
        // Must run before any_mine_unhacked, which reads that list. It also stands first so that
        // the enemy test cannot short-circuit it.
        const bool mines = p.areMinesUpAhead(); // builds the mine list on first use
        if (!mines && !p.isEnemyUpAhead()) return false;
        const Enemy* e = bike.activeEnemy.get();
        // With all mines hacked, an active enemy still makes the hack usable once its hDuration is
        // 0 or less. Without an active enemy, only an unhacked mine does.
        return any_mine_unhacked(p) || (e && e->hDuration <= 0);
    }
    case A::Emp:
        return !p.empActive();
    case A::TimeTravel:
        return !bike.timeTravelling;
    case A::Shield:
        return p.isEnemyUpAhead() && !p.shieldUp();
    case A::Missile:
        return p.isEnemyUpAhead() && !p.missileInFlight();
    }
    // Reached only by an index outside the five abilities.
    return false;
}

void HudAbilityButtons::awake() {
    if (!player) player.reset(scene().findObjectOfType<Player>());
    for (Ref<ui::Text>& t : feedbacks)
        if (t) t->text.reserve(8);
}

void HudAbilityButtons::updateButtonColors() {
    Player* bike = player.get();
    const BikeAbilities* p = bike ? bike->abilities() : nullptr;
    for (int i = 0; i < kCount; ++i) {
        ui::Image* img = buttons[size_t(i)].get();
        if (!img) continue;
        GameObject& button = objects[size_t(i)] ? *objects[size_t(i)] : img->gameObject();
        // A bike's own charges show the button even before the powerup is unlocked in the shop,
        // or a phone player could not use them.
        const bool show = unlocked(inGameData.get(), i) || (p && p->abilityCount(A(i)) > 0);
        // Switched only on a change, so the object is not set active again every frame.
        if (button.activeSelf() != show) button.setActive(show);
        if (ui::Text* count = feedbacks[size_t(i)].get(); count && count->gameObject().activeSelf() != show)
            count->gameObject().setActive(show);
        // A hidden button or a missing bike is never lit.
        lit_[size_t(i)] = show && bike && usable(*bike, i);
        img->color = lit_[size_t(i)] ? litColor : dimColor;
        // A usable ability's pictogram wiggles now and then.
        if (auto* wiggle = img->getComponent<AdButtonTween>(); wiggle && wiggle->enabled() != lit_[size_t(i)])
            wiggle->setEnabled(lit_[size_t(i)]);
        if (ui::Image* rim = rims[size_t(i)].get()) rim->color = lit_[size_t(i)] ? litRimColor : dimRimColor;
    }
}

void HudAbilityButtons::updateInventoryVisuals() {
    const Player* bike = player.get();
    const BikeAbilities* p = bike ? bike->abilities() : nullptr;
    if (!p) return;
    for (int i = 0; i < kCount; ++i)
        if (ui::Text* t = feedbacks[size_t(i)].get()) {
            // Room for the longest 32-bit int: 11 characters with the sign, plus the terminator.
            char buf[12];
            std::snprintf(buf, sizeof buf, "%d", p->abilityCount(A(i)));
            t->text.assign(buf);
        }
}

} // namespace hl
