#include "ride/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "ride/BulletPooling.h"
#include "ride/CameraScript.h"
#include "ride/Gun.h"
#include "ride/Shield.h"
#include "services/CustomAnalytics.h"
#include "ui/UIManager.h"
#include "world/Enemy.h"
#include "world/EnemySpawnManager.h"
#include "world/LevelManager.h"
#include "world/RoadPooling.h"
#include "world/SkyrendProperties.h"
#include "world/SpawnManager.h"

namespace hl {

namespace {
constexpr const char* kTiltKey = "TiltSensitivity";

int selected_bike() { return Garage::Instance() ? Garage::Instance()->getHBID() : 0; }

template <class Pool> Pool* bike_pool(Scene& scene) {
    for (Pool* p : scene.findObjectsOfType<Pool>())
        if (p->holder == 0) return p;
    return nullptr;
}
} // namespace

// Starts a run: every run-time system is reset in a fixed order, then the bike itself.
void Player::GameplayStarted() {
    // 1. The level, and its start in the makers' telemetry (not from the desktop build).
    if (LevelManager* level = LevelManager::Instance()) {
        level->setLevel(level->currentLevel);
        if (!Application::isEditor() && CustomAnalytics::Instance())
            startRoutine(CustomAnalytics::Instance()->LevelEvent(level->currentLevel, LevelStatus::Start));
    }
    // 2-3.
    lookUpBody();
    DisableEnemy(false);
    // 4. Camera, road, enemy stage.
    if (CameraScript* cam = CameraScript::Instance()) cam->GameplayStarted();
    if (RoadPooling* road = RoadPooling::Instance()) road->setRoadPositions();
    if (EnemySpawnManager* enemies = EnemySpawnManager::Instance()) enemies->GameplayStarted();
    // 5. Spawners; the last fuel spawner found is the bike's.
    spawners_.clear();
    scene().findObjectsOfType(spawners_);
    for (SpawnManager* s : spawners_) {
        s->GameplayStarted();
        if (s->isFuel) fuelSpawnManager.reset(s);
    }
    // 6. The bike's bullet and impact pools.
    if (!bulletPooling) bulletPooling.reset(bike_pool<BulletPooling>(scene()));
    if (bulletPooling) bulletPooling->GameplayStarted();
    if (!bulletImpactPooling) bulletImpactPooling.reset(bike_pool<BulletImpactPooling>(scene()));
    if (bulletImpactPooling) bulletImpactPooling->GameplayStarted();
    // 7.
    if (ExplosionParticle) ExplosionParticle->setActive(false);
    // 8. The bike at rest, facing down the road.
    resetRunState();
    timePlayed = 0;
    // 9-10. A fresh copy of the selected bike's model, the bike at the origin.
    replaceBikeModel();
    currentBoostTime = boostTime;
    currentBoostRefill = boostRefill;
    transform().setPosition(glm::vec3(0));
    // 11.
    armors = {};
    findArmors(transform());
    // 12-13. Stats, and the gun heat they bring.
    getPlayerStat();
    for (Gun* gun : scene().findObjectsOfType<Gun>()) {
        gun->burstTime = burstTime;
        gun->heatSink = heatSink;
    }
    // 14. Tilt sensitivity from the settings slider; a missing slider value means 100.
    const float span = tiltSensitivityMAX - tiltSensitivityMIN;
    if (!Prefs::hasKey(kTiltKey))
        Prefs::setFloat(kTiltKey, span != 0 ? (100 - tiltSensitivityMIN) / span : 0);
    tiltSensitivity = tiltSensitivityMIN + Prefs::getFloat(kTiltKey) * span;
    // 15-16. Statistics.
    distanceTravelled = 0;
    diamondsCollected = 0;
    if (UIManager* ui = UIManager::Instance()) ui->showDiamondsCollected(0);
    revived = false;
    enemiesKilled = 0;
    trafficVehicleDestroyed = 0;
    topSpeedMaintained = 0;
    // 17-18. Full tank, health and armor at the minimum speed.
    currentSpeed = minimumSpeed;
    turnDirection = 0;
    currentHealth = health;
    currentFuel = fuel;
    startingPoint = int(transform().position().z);
    PreviousZPosition = transform().position().z;
    armorHealth = currentArmorHealth = float(armorLevel) * oneArmorHealth;
    // 19.
    if (Shield* s = shield.get()) s->DeactivateShield();
    // 20.
    lanes.clear();
    if (SkyrendProperties* props = SkyrendProperties::Instance())
        for (Transform* lane : props->GetLanes())
            lanes.emplace_back(&lane->gameObject());
    // 21.
    loadSpecialAbilities();
    // 22. Head start, on the endless ride only.
    LevelManager* level = LevelManager::Instance();
    if (abilityHeadStart > 0 && (!level || level->currentLevel == 0)) {
        if (EnemySpawnManager* enemies = EnemySpawnManager::Instance())
            enemies->setStage(float(abilityHeadStart));
        invoke(&Player::playHeadStartAudio, 0.75f);
        invoke(&Player::startHeadStart, 1.5f);
    }
    // 23.
    if (UIManager* ui = UIManager::Instance()) ui->updateInventoryVisuals();
    updateArmorVisuals();
    resetAnalyticsData();
    runStartTime_ = Time::timeSinceLevelLoad();
}

// Shared by run start and revive: the bike back on its hover, at rest, facing +z.
void Player::resetRunState() {
    isBoosting = false;
    timeSinceAcceleration = 0;
    gameOverReason = kBikeDestroyed;
    stopBoostEffects();
    immobilized = false;
    if (lookUpBody()) {
        rb->setUseGravity(false);
        rb->setVelocity(glm::vec3(0));
        rb->setAngularVelocity(glm::vec3(0));
    }
    transform().setRotation(glm::quat(1, 0, 0, 0));
}

// The selected bike's stats at its current upgrade levels.
void Player::getPlayerStat() {
    InGameData* data = InGameData::Instance();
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
    InGameData* data = InGameData::Instance();
    if (!data) return;
    abilityDiamondMultiplier = data->getDiamondMultiplierAbility();
    abilityHacktivist = data->getHacktivistAbility();
    abilityEmp = data->getEmpAbility();
    abilityTimeTravel = data->getTimeTravelAbility();
    abilityShield = data->getShieldAbility();
    abilityMissile = data->getMissileAbility();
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
    const int bike = selected_bike();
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
