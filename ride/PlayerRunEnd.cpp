#include "ride/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "progression/InGameData.h"
#include "ride/BikeAbilities.h"
#include "ride/Gun.h"
#include "ride/Shield.h"
#include "services/AdsManager.h"
#include "world/EnemySpawnManager.h"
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

const RunResult& Player::runResult() {
    RunResult& r = result_;
    r.gameOverReason = gameOverReason;
    InGameData* store = dataStore();
    r.hoverBikeId = store ? store->selectedBike() : 0;
    r.hoverBikeName.clear();
    if (store && r.hoverBikeId >= 0 && size_t(r.hoverBikeId) < store->hoverBikeUpgrades.size())
        r.hoverBikeName = store->hoverBikeUpgrades[size_t(r.hoverBikeId)].name;
    const LevelManager* level = levelManager();
    r.level = level ? level->currentLevel : 0;
    r.levelCompleted = level && level->levelState == LevelState::End;
    const RunCounters* counted = counters();
    const RunCounters c = counted ? *counted : RunCounters{};
    r.distanceTravelled = c.distanceTravelled;
    r.diamondsCollected = c.diamondsCollected;
    r.timePlayed = c.timePlayed;
    r.enemiesKilled = c.enemiesKilled;
    r.trafficVehicleDestroyed = c.trafficVehicleDestroyed;
    r.topSpeedMaintained = c.topSpeedMaintained;
    r.abilityDiamondMultiplier = abilityDiamondMultiplier;
    r.rewardedAdDiamondMultiplier = rewardedAdDiamondMultiplier;
    r.abilityHeadStart = float(abilityHeadStart);
    r.fuelLeft = currentFuel;
    r.healthLeft = currentHealth;
    const EnemySpawnManager* enemies = EnemySpawnManager::Instance();
    r.enemyStage = enemies ? enemies->stage : 0;
    r.powerupHacktivistTimesUsed = c.timesUsed[Ability::Hacktivist];
    r.powerupShieldTimesUsed = c.timesUsed[Ability::Shield];
    r.powerupTimeTravelTimesUsed = c.timesUsed[Ability::TimeTravel];
    r.powerupShockwaveTimesUsed = c.timesUsed[Ability::Emp];
    r.powerupMissileTimesUsed = c.timesUsed[Ability::Missile];
    return r;
}

// The end of driving: the bike drops, and half a second later the revive offer or the results.
// Only the fall itself schedules that end: a second call while down (the level's timer, its
// objectives) would end the run twice.
void Player::DisableMe() {
    if (immobilized) return;
    immobilized = true;
    if (RunOwner* r = runOwner()) r->setBikeDown(true);
    if (lookUpBody()) rb->setUseGravity(true);
    isBoosting = false;
    stopBoostEffects();
    if (AudioSource* s = lowFuelAS.get()) s->stop();
    invoke(&Player::offerReviveOrEnd, 0.5f);
}

// Decided when the half second is over: by then the level may have been completed, and a
// completed level is never offered a revive.
void Player::offerReviveOrEnd() {
    AdsManager* ads = AdsManager::Instance();
    LevelManager* level = levelManager();
    const bool levelCompleted = level && level->levelState == LevelState::End;
    if (ads && ads->IsAdReady(AdType::ReviveMe) && !revived && !levelCompleted)
        showReviveMePopUp();
    else
        showGameOver();
}

void Player::showReviveMePopUp() {
    if (RunOwner* r = runOwner()) r->setPhase(RunPhase::Halted);
    events.reviveOffered.emit(gameOverReason);
}

// The results take a run end once, however many paths lead here.
void Player::showGameOver() {
    if (resultsShown_) return;
    resultsShown_ = true;
    // Results reached early (a script, a skip) leave no revive offer to open over them.
    cancelInvoke(&Player::offerReviveOrEnd);
    if (RunOwner* r = runOwner()) r->setPhase(RunPhase::Halted);
    events.ended.emit(runResult());
}

// The revive: driving again where the bike fell, with full fuel, health and armor.
void Player::continueGameplay() {
    cancelRunCalls();
    resultsShown_ = false;
    // The run is on again, and the systems that go on with it (the level) hear so first.
    if (RunOwner* r = runOwner()) r->setPhase(RunPhase::Riding);
    events.revived.emit();
    // The enemy ahead goes quietly, and the bike is back at rest.
    lookUpBody();
    DisableEnemy(false);
    if (ExplosionParticle) ExplosionParticle->setActive(false);
    resetRunState();
    // A fresh bike model where the bike is.
    replaceBikeModel();
    currentBoostTime = tuning.boostTime;
    currentBoostRefill = tuning.boostRefill;
    armors = {};
    findArmors(transform());
    for (Gun* gun : scene().findObjectsOfType<Gun>()) {
        gun->burstTime = burstTime;
        gun->heatSink = heatSink;
    }
    // Full tank, health and armor again. The powerup counters keep the uses before the revive:
    // the run's summary counts the whole run.
    revived = true;
    turnDirection = 0;
    currentSpeed = tuning.minimumSpeed;
    currentHealth = health;
    currentFuel = fuel;
    PreviousZPosition = transform().position().z;
    armorHealth = currentArmorHealth = float(armorLevel) * oneArmorHealth;
    if (Shield* s = shield.get()) s->DeactivateShield();
    updateArmorVisuals();
}

void Player::startRunRoutine(Routine&& routine) {
    const RoutineId id = startRoutine(std::move(routine));
    for (RoutineId& slot : runRoutines_)
        if (slot == 0 || !scene().scheduler().isRunning(slot)) {
            slot = id;
            return;
        }
    Log::error("Player: more than %zu routines in a run; routine %u is not stopped with the run",
               runRoutines_.size(), id);
}

void Player::cancelRunCalls() {
    cancelInvoke();
    for (RoutineId& slot : runRoutines_) {
        if (slot != 0) stopRoutine(slot);
        slot = 0;
    }
    // A jump stopped halfway leaves the bike steerable and solid again.
    if (timeTravelling)
        if (BikeAbilities* a = abilities()) a->endTimeTravel();
}

// Back to the menus: the model goes and the bike stops where it is.
void Player::leaveRun() {
    cancelRunCalls();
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

void Player::playHeadStartAudio() {
    if (AudioSource* s = headStartAS.get())
        if (soundOn()) s->play();
    events.headStart.emit();
}

void Player::startHeadStart() {
    if (BikeAbilities* a = abilities()) a->timeTravel(float(abilityHeadStart), true);
}

BikeAbilities* Player::abilities() const { return getComponent<BikeAbilities>(); }

} // namespace hl
