#include "ride/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "progression/InGameData.h"
#include "ride/BikePickups.h"
#include "ride/BulletPooling.h"
#include "ride/Gun.h"
#include "ride/Shield.h"
#include "world/Enemy.h"
#include "world/EnemySpawnManager.h"
#include "world/LevelManager.h"
#include "world/SkyrendProperties.h"
#include "world/SpawnManager.h"
#include "services/Settings.h"

namespace hl {

namespace {

template <class Pool> Pool* bike_pool(Scene& scene) {
    for (Pool* p : scene.findObjectsOfType<Pool>())
        if (p->holder == 0) return p;
    return nullptr;
}
} // namespace

// Starts a run: the systems around the bike reset themselves (the listeners of `starting`, in
// the order game/ connects them), then the bike loads its own state and announces it is ready.
void Player::GameplayStarted() {
    // Nothing of the run before (its end, its head start) may fire in this one.
    cancelRunCalls();
    resultsShown_ = false;
    if (BikePickups* p = pickups()) p->reserveFuelCanSearch();
    if (RunOwner* r = runOwner()) r->setPhase(RunPhase::Riding);
    lookUpBody();
    events.starting.emit();
    findRunObjects();

    // The bike at rest, facing down the road, on a fresh copy of the selected bike's model.
    if (ExplosionParticle) ExplosionParticle->setActive(false);
    resetRunState();
    replaceBikeModel();
    currentBoostTime = tuning.boostTime;
    currentBoostRefill = tuning.boostRefill;
    transform().setPosition(glm::vec3(0));
    armors = {};
    findArmors(transform());

    // Stats, and the gun heat they bring.
    getPlayerStat();
    for (Gun* gun : scene().findObjectsOfType<Gun>()) {
        gun->burstTime = burstTime;
        gun->heatSink = heatSink;
    }

    // Tilt sensitivity from the settings slider; a missing slider value means 100.
    const float tiltMin = tuning.tiltSensitivityMIN;
    const float span = tuning.tiltSensitivityMAX - tiltMin;
    if (!Settings::hasTiltSensitivity()) Settings::setTiltSensitivity(span != 0 ? (100 - tiltMin) / span : 0);
    tiltSensitivity = tiltMin + Settings::tiltSensitivity() * span;

    // The run's statistics start from nothing.
    if (RunCounters* c = counters()) c->clear();
    revived = false;

    // Full tank, health and armor at the minimum speed.
    currentSpeed = tuning.minimumSpeed;
    turnDirection = 0;
    currentHealth = health;
    currentFuel = fuel;
    startingPoint = int(transform().position().z);
    PreviousZPosition = transform().position().z;
    armorHealth = currentArmorHealth = float(armorLevel) * oneArmorHealth;
    if (Shield* s = shield.get()) s->DeactivateShield();

    lanes.clear();
    if (SkyrendProperties* props = SkyrendProperties::Instance())
        for (Transform* lane : props->GetLanes())
            lanes.emplace_back(&lane->gameObject());
    loadSpecialAbilities();

    // Head start, on the endless ride only.
    LevelManager* level = levelManager();
    if (abilityHeadStart > 0 && (!level || level->currentLevel == 0)) {
        if (EnemySpawnManager* enemies = EnemySpawnManager::Instance())
            enemies->setStage(float(abilityHeadStart));
        invoke(&Player::playHeadStartAudio, 0.75f);
        invoke(&Player::startHeadStart, 1.5f);
    }

    updateArmorVisuals();
    runStartTime_ = Time::timeSinceLevelLoad();
    events.started.emit();
}

// The bike's own pools and its fuel spawner (the last fuel spawner found), looked up when empty.
void Player::findRunObjects() {
    spawners_.clear();
    scene().findObjectsOfType(spawners_);
    for (SpawnManager* s : spawners_)
        if (s->isFuel) fuelSpawnManager.reset(s);
    if (!bulletPooling) bulletPooling.reset(bike_pool<BulletPooling>(scene()));
    if (!bulletImpactPooling) bulletImpactPooling.reset(bike_pool<BulletImpactPooling>(scene()));
}

// Shared by run start and revive: the bike back on its hover, at rest, facing +z.
void Player::resetRunState() {
    isBoosting = false;
    timeSinceAcceleration = 0;
    gameOverReason = kBikeDestroyed;
    stopBoostEffects();
    immobilized = false;
    if (RunOwner* r = runOwner()) r->setBikeDown(false);
    if (lookUpBody()) {
        rb->setUseGravity(false);
        rb->setVelocity(glm::vec3(0));
        rb->setAngularVelocity(glm::vec3(0));
    }
    transform().setRotation(glm::quat(1, 0, 0, 0));
}

// The selected bike's stats at its current upgrade levels.
void Player::getPlayerStat() {
    InGameData* data = dataStore();
    if (!data) {
        Log::warning("Player: no data store; riding on the authored stats");
        return;
    }
    acceleration = data->getAccelerationValue(Level::current);
    brake = data->getBrakeValue(Level::current);
    maximumSpeed = data->getSpeedValue(Level::current);
    turnSpeed = data->getTurnSpeedValue(Level::current);
    turnRange = data->getTurnRadiusValue(Level::current);
    health = data->getHealthValue(Level::current);
    armorLevel = data->getCurrentArmorLevel() + 1;
    fuel = data->getFuelValue(Level::current);
    bulletDamage = data->getBulletDamageValue(Level::current);
    burstTime = data->getBurstTimeValue(Level::current);
    heatSink = data->getHeatSinkValue(Level::current);
}

// The selected bike's free ability uses for this run.
void Player::loadSpecialAbilities() {
    InGameData* data = dataStore();
    if (!data) return;
    abilityDiamondMultiplier = data->getDiamondMultiplierAbility();
    if (RunOwner* r = runOwner()) {
        r->charges[Ability::Hacktivist] = data->getHacktivistAbility();
        r->charges[Ability::Emp] = data->getEmpAbility();
        r->charges[Ability::TimeTravel] = data->getTimeTravelAbility();
        r->charges[Ability::Shield] = data->getShieldAbility();
        r->charges[Ability::Missile] = data->getMissileAbility();
    }
    abilityHeadStart = data->getHeadStartAbility();
}

// Removes the enemy ahead: quietly at run start and revive, with its explosion on a time jump.
void Player::DisableEnemy(bool isSilent) {
    Enemy* enemy = activeEnemy.get();
    if (!enemy || enemy->immobilized) return;
    if (enemy->transform().position().z <= transform().position().z) return;
    enemy->isSilent = !isSilent;
    enemy->takeDamage(enemy->currentHealth, {0, 0, 1}, "", 50, false);
}

// The selected bike's model, freshly copied under the bike at its origin; the old copy goes.
void Player::replaceBikeModel() {
    if (GameObject* old = HBGO.get()) {
        old->transform().setParent(nullptr);
        old->setActive(false);
        scene().destroy(*old);
    }
    HBGO.reset();
    const int bike = dataStore() ? dataStore()->selectedBike() : 0;
    GameObject* model =
        bike >= 0 && bike < int(HoverBikes.size()) ? scene().instantiate(HoverBikes[size_t(bike)]) : nullptr;
    if (!model) {
        Log::error("Player: no bike model for bike %d (%zu authored)", bike, HoverBikes.size());
        return;
    }
    model->transform().setParent(&transform(), false);
    model->transform().setLocalPosition(glm::vec3(0));
    model->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    model->transform().setLocalScale(glm::vec3(1));
    HBGO.reset(model);
}

} // namespace hl
