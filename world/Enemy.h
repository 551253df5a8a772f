#pragma once
#include "engine/core/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/EnemyTuning.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace hl {

class AudioSource;
class Detector;
class MeshRenderer;
class Rigidbody;
class Transform;

enum class EnemyState : int32_t { GoingStraight = 0, SteeringLeft = 1, SteeringRight = 2 };
enum class EnemyType : int32_t { None = 0, FirstClass = 1, SecondClass = 2, ThirdClass = 3, FourthClass = 4, FifthClass = 5 };

// A sentient: an enemy hover vehicle that appears behind the bike, races up to a point ahead of
// it, keeps its lane, swerves around what its three probes see, shouts voice lines and fires
// backwards through its gun (a ride Gun on the same object) until it is destroyed. Enemies are
// made before the first run by the spawn manager and reused.
class Enemy : public Component {
public:
    static constexpr float kSpawnProtection = 0.5f; // seconds before it can be immobilized
    static constexpr float kBrakeDistance = 12;     // brakes behind an obstacle nearer than this
    static constexpr float kTopSpeed = 85;          // cap of the speed law
    static constexpr float kFarBehind = 30;         // put back when farther behind the bike
    static constexpr float kPutBack = 20;           // ... to this far behind it
    static constexpr float kRemoveBehind = 20;      // a wreck goes when this far behind the bike
    static constexpr const char* kShockwaveSender = "EMP";
    static constexpr const char* kMissileMark = "Missile";

    // Authored (constructor defaults; the class values come from the tuning).
    EnemyType enemyType = EnemyType::FirstClass;
    float health = 100;
    float farFromPlayer = 12;
    float bulletDamage = 10;
    float bulletFireRate = 15;
    float bulletSpeed = 15;
    float gunRotationRange = 15;
    float burstTime = 1, heatSink = 2;
    float hoverMotion = 0.08f;
    float YZeroCrossing = -0.25f;
    float rantDelay = 3;
    int authoredLane = 0; // `currentLane` of the template: the lane it keeps to once created
    std::string probeTemplate; // prefab of a look-ahead probe
    glm::vec3 ForwardLeftDetector{-4, 0, 8}, ForwardRightDetector{4, 0, 8}, ForwardDetector{0, 0, 8};
    std::vector<AudioClipPtr> englishRants, urduRants, arabicRants, mandarinRants, thaiRants;
    Ref<AudioSource> rantAudioSource;
    std::vector<Ref<MeshRenderer>> _renderers; // blackened on death
    Ref<GameObject> blobShadow;
    std::vector<Ref<GameObject>> blobLights;
    Ref<GameObject> ExplosionParticle, MissileExplosionParticle, roadFlameParticle;
    Ref<AudioSource> ExplosionAS, MissileExplosionAS;
    std::vector<Ref<GameObject>> HoverParticles;

    // Run state.
    EnemyState state = EnemyState::GoingStraight;
    float currentHealth = 100;
    bool immobilized = false;
    int currentLane = 0;
    glm::vec3 currentLanePos{0};
    float desiredSpeed = 0;
    glm::quat steeringAngle{1, 0, 0, 0};
    float spawnProtection = 0;
    int switchLane = 0;
    float randomSeed = 0;
    float hDuration = 0; // hack left; while > 0 its gun is silent
    bool rantPlayed = false;
    RandomStream rantRandom; // reseeded by the clock per line, apart from the run's stream
    bool isSilent = false; // the next lethal hit of the bike's DisableEnemy explodes nothing
    // Set by the first lethal hit since it was placed: its death is counted once, however often it
    // is hit at zero health inside its spawn protection.
    bool deathCounted = false;

    // References kept.
    Ref<Rigidbody> rb;
    Ref<Detector> FD, FLD, FRD;
    std::vector<Ref<GameObject>> lanes;
    Ref<GameObject> player; // the object tagged "Player"

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;

    // Authors the class values of the tuning.
    void applyTuning(const EnemyClassTuning& t);
    // Puts a pooled enemy on the road at `position`, whole, at full health.
    void placeAt(glm::vec3 position);

    void takeDamage(float damage, glm::vec3 hitDirection, const std::string& sender, bool isSilent,
                    int explosionForce, bool isMissile);
    // The bike's older call: silent when the `isSilent` field says so (then cleared).
    void takeDamage(float damage, glm::vec3 hitDirection, const std::string& sender, float explosionForce,
                    bool isMissile);
    void DisableMe();
    void DestroyMe();
    void playRants();
    void playAnotherRant();
    void spawnRoadFlames();
    EnemyState decideSteer(const Detector& D1, const Detector& D2) const;
    void ConfigureDetectors();

    // The steps of a physics step, in their order.
    void steerState();
    void followLane(float step);
    void driveSpeed(float step);
    // The speed law: what it asks at gap `g` to its point ahead of the bike.
    static float speedForGap(float g);

    bool hacked() const { return hDuration > 0; }
    const std::vector<AudioClipPtr>& rantsFor(int language) const;

private:
    Transform* bike();
    void setProbesActive(bool on);
    void countDeath(const std::string& sender);
    std::vector<glm::vec4> liveColors_; // the renderers' colours, restored when placed again
};

} // namespace hl
