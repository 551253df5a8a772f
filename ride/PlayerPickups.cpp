// The bike's side of the pickups: what each one gives, within its cap, the level objectives they
// count down, and the arrow to the next fuel can.
#include "ride/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "world/Collectible.h"
#include "world/LevelManager.h"
#include "world/Mine.h"

#include <algorithm>

namespace hl {

// The level counts its own objectives down: only in a level still running, never below zero.
void Player::countObjective(int LevelManager::*objective) {
    if (LevelManager* level = levelManager()) level->countDown(objective);
}

// Pickups and mines are triggers; a bike that is down takes neither.
void Player::onTriggerEnter(Collider& other) {
    if (immobilized) return;
    GameObject& go = other.gameObject();
    if (go.compareTag(Collectible::kTag)) {
        if (Collectible* pickup = go.getComponent<Collectible>()) collect(*pickup);
    } else if (go.compareTag(Mine::kTag)) {
        if (Mine* mine = go.getComponent<Mine>()) hitMine(*mine);
    }
}

void Player::collect(Collectible& pickup) {
    switch (pickup.collectibleType) {
    case CollectibleType::RepairKit:
        currentHealth = std::min(currentHealth + pickup.health, health);
        pickupEvents.healthRestored.emit(health > 0 ? currentHealth / health : 0);
        countObjective(&LevelManager::collectHealthPack);
        break;
    case CollectibleType::FuelTank:
        // A can touched on an empty tank is used up without filling it.
        if (currentFuel > 0) {
            currentFuel = fuel;
            pickupEvents.refuelled.emit();
            countObjective(&LevelManager::collectFuelCan);
        }
        break;
    case CollectibleType::Armor:
        currentArmorHealth = armorHealth;
        updateArmorVisuals();
        break;
    case CollectibleType::Diamond:
        if (RunCounters* c = counters()) {
            c->diamondsCollected += 1;
            pickupEvents.diamondCollected.emit(c->diamondsCollected);
        }
        countObjective(&LevelManager::collectDiamonds);
        break;
    }
    pickup.DisableMe();
}

// The fuel can on the road, looked up when none is known or the known one was taken.
bool Player::findFuelCollectible() {
    Collectible* can = fuelCollectible.get();
    if (can && can->gameObject().activeInHierarchy()) return true;
    pickupsFound_.clear();
    scene().findObjectsOfType(pickupsFound_);
    for (Collectible* c : pickupsFound_)
        if (c->collectibleType == CollectibleType::FuelTank) can = c;
    fuelCollectible.reset(can);
    return can != nullptr;
}

// Room for every pickup of the scene, so the search never grows its list during a run.
void Player::reserveFuelCanSearch() {
    pickupsFound_.clear();
    scene().findObjectsOfType(pickupsFound_, true);
    pickupsFound_.clear();
}

// The arrow shows while the next can lies between near and far ahead; it hides otherwise, and
// while the can is off the road. The HUD's indicator on it places and aims it.
void Player::spawnFuelIndicator() {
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
