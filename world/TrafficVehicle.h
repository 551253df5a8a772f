#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "world/TrafficTuning.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace hl {

class AudioSource;
class Collider;
class MeshRenderer;
class Rigidbody;

// A civilian hover vehicle of the traffic pool: it drives straight down its lane, hovers, slows
// down behind whatever its look-ahead ray sees, and can be wrecked. The pool places it; a wreck
// falls, blinks on the wreck layer and is placed again like an intact vehicle.
class TrafficVehicle : public Component {
public:
    static constexpr float kRayLength = 20;          // reach of the look-ahead ray
    static constexpr float kFreeRoad = 50;           // `distance` with nothing seen lately
    static constexpr float kSpawnProtection = 0.5f;  // seconds after a placement it cannot be wrecked
    static constexpr float kSpeedUpEvery = 4;        // seconds between forgetting the obstacle
    static constexpr float kBlinkEvery = 0.25f;      // seconds between a wreck's blinks
    static constexpr const char* kHeavyMark = "HTV"; // in the names of heavy traffic vehicles
    static constexpr const char* kLightMark = "LTV"; // in the names of light traffic vehicles
    static constexpr const char* kShockwaveSender = "EMP";
    static constexpr float kHackedMineReach = 110;   // a hacked mine this far ahead of the bike is lethal

    // Authored: the kind's values (world/TrafficTuning.h), then the look.
    float health = TrafficKindTuning{}.health;
    float maximumSpeed = TrafficKindTuning{}.maximumSpeed; // this trip's cruising speed; authored as the base
    float hoverMotion = TrafficKindTuning{}.hoverMotion;
    float YZeroCrossing = TrafficKindTuning{}.YZeroCrossing;
    glm::quat steeringAngle{1, 0, 0, 0};
    bool changeColor = TrafficKindTuning{}.changeColor;
    float trimGlow = 2; // the repainted trim glows in its colour times this
    Ref<GameObject> LaserTrafficDetector;
    Ref<GameObject> modelIntact, modelDamaged;
    Ref<GameObject> blobShadow;
    std::vector<Ref<GameObject>> blobLights;
    Ref<GameObject> ExplosionParticle;
    Ref<AudioSource> ExplosionAS;
    std::vector<Ref<GameObject>> HoverParticles;
    std::vector<Ref<MeshRenderer>> _renderers; // repainted and made to blink

    // Run state.
    float currentHealth = 100;
    bool immobilized = false;
    float _maximumSpeed = 10; // the authored cruising speed
    float desiredSpeed = 0;
    float distance = kFreeRoad;
    float spawnProtection = 0;
    float randomSeed = 0;
    // Set by the first lethal hit since the last placement: a vehicle counts as destroyed once,
    // however often it is hit at zero health inside its spawn protection.
    bool destructionCounted = false;
    RaycastHit hit;
    Ref<Rigidbody> rb;
    Ref<GameObject> player; // the bike, by its tag; looked up again when gone

    void awake() override;
    void onEnable() override;
    void update() override;
    // A hacked mine ahead of the bike is lethal to a vehicle that drives into it.
    void onTriggerEnter(Collider& other) override;

    void takeDamage(float damage, glm::vec3 hitDirection, const std::string& sender, int explosionForce);
    void DisableMe();
    void renderInvisible();
    void SetRandomColor(int Case);
    void OnReAligned();
    // Timed callbacks.
    void SpeedUp();
    void RenderInvisible();

    bool isHeavy() const;
    bool isLight() const;
    // The speed the gap law gives for a look-ahead `distance`.
    static float speedForDistance(float maximumSpeed, float distance);

private:
    void lookAhead();
    void countDestruction(const std::string& sender);
};

} // namespace hl
