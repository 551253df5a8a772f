#include "ride/BikePickups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ride/Player.h"
#include "world/Collectible.h"
#include "world/LevelManager.h"

#include <algorithm>

namespace hl {

void BikePickups::awake() {
    if (!bike) bike.reset(getComponent<Player>());
}

// A bike taken away is looked up again on this object.
Player* BikePickups::rider() const {
    if (!bike) bike.reset(getComponent<Player>());
    return bike.get();
}

void BikePickups::onTriggerEnter(Collider& other) {
    Player* p = rider();
    if (!p || p->immobilized) return;
    GameObject& go = other.gameObject();
    if (go.compareTag(Collectible::kTag))
        if (Collectible* pickup = go.getComponent<Collectible>()) collect(*pickup);
}

void BikePickups::collect(Collectible& pickup) {
    Player* p = rider();
    if (!p) return;
    switch (pickup.collectibleType) {
    case CollectibleType::RepairKit:
        p->currentHealth = std::min(p->currentHealth + pickup.health, p->health);
        pickupEvents.healthRestored.emit(p->health > 0 ? p->currentHealth / p->health : 0);
        p->countObjective(&LevelManager::collectHealthPack);
        break;
    case CollectibleType::FuelTank:
        // A can touched on an empty tank is used up without filling it.
        if (p->currentFuel > 0) {
            p->currentFuel = p->fuel;
            pickupEvents.refuelled.emit();
            p->countObjective(&LevelManager::collectFuelCan);
        }
        break;
    case CollectibleType::Armor:
        p->currentArmorHealth = p->armorHealth;
        p->updateArmorVisuals();
        break;
    case CollectibleType::Diamond:
        if (RunCounters* c = p->counters()) {
            c->diamondsCollected += 1;
            pickupEvents.diamondCollected.emit(c->diamondsCollected);
        }
        p->countObjective(&LevelManager::collectDiamonds);
        break;
    }
    pickup.DisableMe();
}

// The fuel can on the road, looked up when none is known or the known one was taken.
bool BikePickups::findFuelCollectible() {
    Collectible* can = fuelCollectible.get();
    if (can && can->gameObject().activeInHierarchy()) return true;
    pickupsFound_.clear();
    scene().findObjectsOfType(pickupsFound_);
    for (Collectible* c : pickupsFound_)
        if (c->collectibleType == CollectibleType::FuelTank) can = c;
    fuelCollectible.reset(can);
    return can != nullptr;
}

void BikePickups::reserveFuelCanSearch() {
    pickupsFound_.clear();
    scene().findObjectsOfType(pickupsFound_, true);
    pickupsFound_.clear();
}

// The arrow shows while the next can lies between near and far ahead; it hides otherwise, and
// while the can is off the road. The HUD's indicator on it places and aims it.
void BikePickups::spawnFuelIndicator() {
    Collectible* can = fuelCollectible.get();
    const bool onRoad = can && can->gameObject().activeInHierarchy();
    const float d = onRoad ? can->transform().position().z - transform().position().z : 0;
    if (onRoad && d > kIndicatorNear && d < kIndicatorFar) {
        if (!fuelIndicatorGO) {
            GameObject* arrow = scene().instantiate(fuelIndicatorTemplate);
            if (!arrow) return;
            fuelIndicatorGO.reset(arrow);
        }
        if (!fuelIndicatorGO->activeSelf()) fuelIndicatorGO->setActive(true);
    } else if (GameObject* arrow = fuelIndicatorGO.get()) {
        if (arrow->activeSelf()) arrow->setActive(false);
    }
}

} // namespace hl
