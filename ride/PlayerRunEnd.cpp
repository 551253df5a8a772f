#include "ride/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "progression/Garage.h"
#include "ride/Gun.h"
#include "ride/Shield.h"
#include "services/AdsManager.h"
#include "ui/UIManager.h"
#include "world/LevelManager.h"

#include <cmath>
#include <string_view>

namespace hl {

namespace {
constexpr std::string_view kPlateNames[5] = {"armor_1", "armor_2", "armor_3", "armor_4", "armor_5"};
}

// Armor takes a hit first; what it cannot hold goes to health, rounded up.
void Player::takeDamage(float damage, glm::vec3 hitDirection) {
    if (!inGameplay()) return;
    if (currentArmorHealth > 0) {
        currentArmorHealth -= damage;
        if (currentArmorHealth < 0) {
            damage = std::ceil(-currentArmorHealth);
            currentArmorHealth = 0;
        } else {
            damage = 0;
        }
        updateArmorVisuals();
    }
    if (damage == 0) return;
    currentHealth -= damage;
    if (currentHealth > 0 || immobilized) return;
    if (GameObject* fx = ExplosionParticle.get()) {
        fx->setActive(true);
        if (auto* ps = fx->getComponent<ParticleSystem>()) ps->play();
    }
    if (AudioSource* s = ExplosionAS.get())
        if (soundOn()) s->play();
    DisableMe();
    if (hitDirection != glm::vec3(0) && rb) rb->addForce(currentSpeed * hitDirection, ForceMode::Impulse);
}

// The plates of the bike model: "armor_1" to "armor_5" under the model's nodes.
void Player::findArmors(Transform& root) {
    for (Transform* child : root.children()) {
        const std::string& name = child->gameObject().name();
        if (name.find("Player Hover Bike") != std::string::npos || name.find("Model") != std::string::npos) {
            findArmors(*child);
            continue;
        }
        if (name.find("armor") == std::string::npos) continue;
        for (int k = 0; k < 5; k++)
            if (name == kPlateNames[k]) armors[size_t(k)].reset(&child->gameObject());
    }
}

// Plate k shows while the armor holds more than k - 1 plates' worth.
void Player::updateArmorVisuals() {
    const float plates = std::ceil(currentArmorHealth / oneArmorHealth);
    for (int k = 1; k <= 5; k++)
        if (GameObject* plate = armors[size_t(k - 1)].get()) plate->setActive(plates >= float(k));
}

void Player::resetAnalyticsData() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->powerupHacktivistTimesUsed = ui->powerupShieldTimesUsed = ui->powerupTimeTravelTimesUsed = 0;
    ui->powerupShockwaveTimesUsed = ui->powerupMissileTimesUsed = 0;
}

// The end of driving: the bike drops, and half a second later the revive offer or the results.
void Player::DisableMe() {
    immobilized = true;
    if (lookUpBody()) rb->setUseGravity(true);
    isBoosting = false;
    stopBoostEffects();
    if (AudioSource* s = lowFuelAS.get()) s->stop();
    AdsManager* ads = AdsManager::Instance();
    LevelManager* level = LevelManager::Instance();
    const bool levelCompleted = level && level->levelState == LevelState::End;
    if (ads && ads->IsAdReady(AdType::ReviveMe) && !revived && !levelCompleted)
        invoke(&Player::showReviveMePopUp, 0.5f);
    else
        invoke(&Player::showGameOver, 0.5f);
}

void Player::showReviveMePopUp() {
    if (UIManager* ui = UIManager::Instance()) ui->showReviveMePopUp(gameOverReason);
}

void Player::showGameOver() {
    if (UIManager* ui = UIManager::Instance())
        ui->OnGameOver(gameOverReason, distanceTravelled, diamondsCollected, timePlayed, enemiesKilled,
                       trafficVehicleDestroyed, topSpeedMaintained, abilityDiamondMultiplier,
                       rewardedAdDiamondMultiplier, float(abilityHeadStart));
}

// The revive: driving again where the bike fell, with full fuel, health and armor.
void Player::continueGameplay() {
    // 1.
    if (UIManager* ui = UIManager::Instance()) ui->currentScreen = GameScreen::Gameplay;
    if (LevelManager* level = LevelManager::Instance()) level->continueLevel();
    // 2.
    lookUpBody();
    DisableEnemy(false);
    // 3.
    if (ExplosionParticle) ExplosionParticle->setActive(false);
    resetRunState();
    // 4. A fresh bike model where the bike is.
    replaceBikeModel();
    currentBoostTime = boostTime;
    currentBoostRefill = boostRefill;
    // 5.
    armors = {};
    findArmors(transform());
    for (Gun* gun : scene().findObjectsOfType<Gun>()) {
        gun->burstTime = burstTime;
        gun->heatSink = heatSink;
    }
    // 6.
    revived = true;
    turnDirection = 0;
    currentSpeed = minimumSpeed;
    currentHealth = health;
    currentFuel = fuel;
    PreviousZPosition = transform().position().z;
    armorHealth = currentArmorHealth = float(armorLevel) * oneArmorHealth;
    // 7.
    if (Shield* s = shield.get()) s->DeactivateShield();
    updateArmorVisuals();
    resetAnalyticsData();
}

// Back to the menus: the model goes and the bike stops where it is.
void Player::leaveRun() {
    cancelInvoke();
    if (GameObject* old = HBGO.get()) {
        old->transform().setParent(nullptr);
        old->setActive(false);
        scene().destroy(*old);
    }
    HBGO.reset();
    isBoosting = false;
    stopBoostEffects();
    if (AudioSource* s = lowFuelAS.get()) s->stop();
    if (lookUpBody()) {
        rb->setVelocity(glm::vec3(0));
        rb->setAngularVelocity(glm::vec3(0));
    }
}

// The jump itself comes with the abilities; until then a jump request does nothing.
void Player::timeTravel(float, bool) {}

void Player::playHeadStartAudio() {
    if (AudioSource* s = headStartAS.get())
        if (soundOn()) s->play();
    if (UIManager* ui = UIManager::Instance()) ui->headStartAnimation();
}

void Player::startHeadStart() { timeTravel(float(abilityHeadStart), true); }

} // namespace hl
