#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "ride/PlayerTuning.h"
#include "ride/RunEvents.h"
#include "run/RunOwner.h"

#include <array>
#include <string>
#include <vector>

namespace hl {

class AudioSource;
class BikeAbilities;
class BikePickups;
class BoxCollider;
class BulletImpactPooling;
class BulletPooling;
class Mine;
class Enemy;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Shield;
class SpawnManager;
class LevelManager;
class InGameData;

// The bike controller: the one component on the player's hover bike that owns the run. It starts a
// run, loads the selected bike's stats and turns the control state into speed, heading, hover
// height and fuel use every frame. Split by concern: PlayerRunStart.cpp (run start, stats),
// PlayerDriving.cpp (the driving model), PlayerFuel.cpp (fuel, shadow, warnings), PlayerInput.cpp
// (handlers, keyboard, controller, phone), PlayerRunEnd.cpp (armor plates, damage, end of a run).
// The powerups (ride/BikeAbilities) and the pickups (ride/BikePickups) are components beside it.
class Player : public Component {
public:
    static constexpr float oneArmorHealth = 20;
    static constexpr float kInputDelay = 1.5f;        // seconds of a run before input counts
    static constexpr float kLowFuel = 1000;           // units of fuel under which the warning sounds
    static constexpr float kLowHealth = 0.4f;         // share of health under which the glow shows
    static constexpr const char* kBikeDestroyed = "BIKE WAS DESTROYED!";
    static constexpr const char* kOutOfFuel = "RAN OUT OF FUEL!";

    // Authored configuration.
    std::vector<std::string> HoverBikes; // bike model templates by bike id
    PlayerTuning tuning; // from assets/tuning/ride.json
    Ref<GameObject> lightJump, blobShadow, ExplosionParticle;
    Ref<ParticleSystem> boostPS;
    Ref<AudioSource> ttAudioSource, RailGuardImpact, TrafficVehicleImpact, boostAS, lowFuelAS, headStartAS,
        ExplosionAS;

    // Per-bike stats, loaded at run start.
    float acceleration = 0;
    float brake = 0;
    float maximumSpeed = 10;
    float turnSpeed = 100;
    float turnRange = 40;
    float health = 0;
    int armorLevel = 0;
    float fuel = 0;
    float bulletDamage = 10;
    float burstTime = 0;
    float heatSink = 0;

    // Per-bike ability values, loaded at run start (the bike's free uses go to the run's owner).
    float abilityDiamondMultiplier = 1;
    int abilityHeadStart = 0; // head-start jump in world units, 0 = none

    // Driving state.
    float currentSpeed = 0;
    float timeSinceAcceleration = 0;
    bool isBoosting = false, isBraking = false;
    bool leftButtonDown = false, rightButtonDown = false;
    float turnDirection = 0; // target heading in degrees, negative = left
    float currentBoostTime = 0;
    float currentBoostRefill = 0;
    float tiltSensitivity = 0;
    bool immobilized = false;
    bool timeTravelling = false, isHeadStart = false;
    float targetJumpDistance = 0;
    float PreviousZPosition = 0;
    bool revived = false;
    std::string gameOverReason = kBikeDestroyed;

    // Vital state.
    float currentHealth = 0;
    float armorHealth = 0, currentArmorHealth = 0;
    float currentFuel = 0;
    float currentBurstTime = 0;
    std::array<Ref<GameObject>, 5> armors; // armors[k - 1] is the plate "armor_k"

    // Where the run's distance counts from; the statistics themselves are the run owner's.
    int startingPoint = 0;
    float rewardedAdDiamondMultiplier = 1;

    // What the run announces; game/ connects the systems around the bike to it.
    RunEvents events;

    // References kept.
    mutable Ref<RunOwner> run; // the run's owner, handed over by game/
    // The level manager and the data store, handed over by game/ or looked up in the scene.
    mutable Ref<LevelManager> levelRef;
    mutable Ref<InGameData> storeRef;
    Ref<Rigidbody> rb;
    Ref<BoxCollider> boxCollider;
    Ref<GameObject> HBGO;                  // the current bike model, a child of the bike
    std::vector<Ref<GameObject>> lanes;    // lane markers, left to right
    Ref<Enemy> activeEnemy;
    Ref<BulletPooling> bulletPooling;
    Ref<BulletImpactPooling> bulletImpactPooling;
    Ref<SpawnManager> fuelSpawnManager;
    Ref<Shield> shield;

    void awake() override;
    void update() override;

    // Run start and loading (PlayerRunStart.cpp).
    void GameplayStarted();
    void getPlayerStat();
    void loadSpecialAbilities();
    void DisableEnemy(bool isSilent);

    // Input (PlayerInput.cpp).
    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();
    void OnBoostDown();
    void OnBoostUp();
    void OnBrakeDown();
    void OnBrakeUp();
    void inputEditor();
    void inputMobile();
    // A game controller, on top of the platform's path: left stick or d-pad steers, the right
    // trigger boosts, the left trigger brakes.
    void inputController();

    // The driving model (PlayerDriving.cpp), one step each, in the order of a frame.
    void steer();
    void accelerate(float dt);
    void updateBoost(float dt);
    void trackTopSpeed(float dt);
    void drive(float dt);
    void turn(float dt);
    void hover();

    // Fuel, shadow and the low-fuel alarm (PlayerFuel.cpp); the HUD shows the glows.
    void burnFuel();
    void placeShadow();
    void warnLowFuel();
    // The warning stops at once, as when the run is paused.
    void stopLowFuelWarning();

    // What the bike runs into (PlayerContacts.cpp): every contact cuts the speed; traffic is rammed.
    void onCollisionEnter(const Collision& collision) override;

    // The gun (ride/PlayerGun.cpp and ride/Gun.cpp): the point on the bike's box in direction `dir`
    // where a hit leaves its mark.
    void setActiveEnemy(Enemy* enemy);
    glm::vec3 PointOnBounds(glm::vec3 dir) const;

    // Armor, damage and the end of a run (PlayerRunEnd.cpp).
    void takeDamage(float damage, glm::vec3 hitDirection);
    void findArmors(Transform& root);
    void updateArmorVisuals();
    // The run's statistics as the results and telemetry take them.
    const RunResult& runResult();
    void DisableMe();
    void showReviveMePopUp();
    void showGameOver();
    void continueGameplay();
    // Leaving for the menus: the bike model goes and the bike stops.
    void leaveRun();

    // Head start (PlayerRunEnd.cpp): the jump is the bike's abilities' time travel, for free.
    using Ability = hl::Ability;
    static constexpr int kAbilityCount = hl::kAbilityCount;
    void playHeadStartAudio();
    void startHeadStart();
    // The bike's powerups, a component beside it (ride/BikeAbilities); none on a bare bike.
    BikeAbilities* abilities() const;
    // Finds the body again when it went; false without one.
    bool lookUpBody();

public:

    // Whether a run is on: the one test every part of a run uses, asked of the run's owner.
    bool inGameplay() { return runRunning(runOwner()); }
    RunOwner* runOwner() const { return RunOwner::find(run, scene()); }
    LevelManager* levelManager() const;
    InGameData* dataStore() const;
    // The run's counters on its owner; none without one.
    RunCounters* counters() {
        RunOwner* r = runOwner();
        return r ? &r->counters : nullptr;
    }
    // A copy of them (all 0 without an owner), for the dump and the autopilot.
    RunCounters counted() {
        const RunCounters* c = counters();
        return c ? *c : RunCounters{};
    }
    // Whether the tank or the health is low enough for the warnings.
    bool lowOnFuel() const { return currentFuel < kLowFuel; }
    bool lowOnHealth() const { return health > 0 && currentHealth / health < kLowHealth; }
    // The double-diamonds offer taken before the run (2) or not (1).
    void setRewardedAdDiamondMultiplier(float m) { rewardedAdDiamondMultiplier = m; }
    // The settings slider's share (0..1) of the bike's tilt range.
    void applyTiltSensitivity(float share) {
        tiltSensitivity = tuning.tiltSensitivityMIN + share * (tuning.tiltSensitivityMAX - tuning.tiltSensitivityMIN);
    }
    // Whether sound effects are on (the "isSound" preference stores 1 for off).
    static bool soundOn();

private:
    void findRunObjects();
    void stopBoostEffects();
    void resetRunState();
    void replaceBikeModel();
    float runStartMark() const;
    float runStartTime_ = 0; // scene clock at run start, when there is no camera script
    bool controllerBoostHeld_ = false;
    bool controllerSteering_ = false;
    bool controllerBraking_ = false;
    std::vector<SpawnManager*> spawners_; // scratch for run start
    RunResult result_;                    // kept so that ending a run allocates nothing

    // --- Hazards and the end of a run (PlayerHazards.cpp, PlayerRunEnd.cpp).
public:
    static constexpr const char* kRailGuardTag = "RailGuard";
    static constexpr float kSidePush = 5;          // impulse of a rail or a mine blast, sideways
    Ref<ParticleSystem> railSparksPS; // sparks where the bike scrapes a rail

    // Mines are triggers; the pickups are the bike's pickups' (ride/BikePickups).
    void onTriggerEnter(Collider& other) override;
    // One event towards the level's objective, as the level counts it.
    void countObjective(int LevelManager::*objective);
    // The bike's pickups, a component beside it; none on a bare bike.
    BikePickups* pickups() const;
    // Rails and mines (PlayerHazards.cpp).
    void slowDownOnContact();
    void hitRailGuard(const Collision& collision, glm::vec3 n);
    void hitMine(Mine& mine);
    // A routine of the run: it stops when the run starts again, revives or leaves for the menus.
    void startRunRoutine(Routine&& routine);
    // The run's delayed calls and routines go: nothing of a run fires in the next one or the menus.
    void cancelRunCalls();

private:
    void offerReviveOrEnd();
    bool resultsShown_ = false;               // the results of this run end went out
    std::array<RoutineId, 8> runRoutines_{};  // routines of the run still going
};

} // namespace hl
