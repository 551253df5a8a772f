#include "world/TrafficVehicle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "services/Settings.h"
#include "world/Layers.h"
#include "world/LevelManager.h"
#include "world/Mine.h"
#include "world/TrafficPooling.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
constexpr glm::quat kNoRotation{1, 0, 0, 0};
constexpr float kShadowY = -0.6f;
constexpr float kLightPoolY = -0.59f;

// Five colours as floats and four as 8-bit RGBA; those four carry an alpha byte of 1, not 255.
bool color_of_case(int c, glm::vec4& out) {
    // Scales 8-bit channels to 0..1: 201 becomes about 0.79, and an alpha byte of 1 about 0.004.
    constexpr float k = 1.0f / 255.0f;
    switch (c) {
    case 0: out = {1, 0, 0, 1}; return true;
    case 1: out = {0, 1, 1, 1}; return true;
    case 2:
    case 3: out = {0.5f, 0.5f, 0.5f, 1}; return true;
    case 4: out = {1, 0, 1, 1}; return true;
    case 5: out = {1, 1, 1, 1}; return true;
    case 6: out = {0, 201 * k, 254 * k, 1 * k}; return true;
    case 7: out = {143 * k, 0, 254 * k, 1 * k}; return true;
    case 8: out = {232 * k, 0, 254 * k, 1 * k}; return true;
    case 9: out = {60 * k, 0, 254 * k, 1 * k}; return true;
    default: return false;
    }
}

void set_active(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

// A level objective counted down under the one rule every witness follows.
} // namespace

void TrafficVehicle::awake() {
    rb.reset(getComponent<Rigidbody>());
    // Lights on a vehicle light nothing: traffic reads by its trim and tail lights alone.
    std::vector<Light*> lights;
    gameObject().getComponentsInChildren(lights, true);
    for (Light* l : lights) {
        l->renderMode = Light::RenderMode::ForceVertex;
        l->cullingMask = 0;
    }
    distance = kFreeRoad;
    // Saved as the base, since OnReAligned() overwrites maximumSpeed for each trip.
    _maximumSpeed = maximumSpeed;
}

void TrafficVehicle::onEnable() {
    cancelInvoke(&TrafficVehicle::SpeedUp); // one repeating call however often it is enabled
    invokeRepeating(&TrafficVehicle::SpeedUp, kSpeedUpEvery, kSpeedUpEvery);
    // Shifts the hover sine by up to 5 radians, so vehicles do not all bob in step.
    randomSeed = Random::range(0.0f, 1.0f);
}

void TrafficVehicle::SpeedUp() { distance = kFreeRoad; }

// Works out to maxSpeed * t: 0 up to d = 10, full speed from d = 60. With maxSpeed 10, d = 35
// gives 5 and kFreeRoad (50) gives 8. The upper bound is held at 0 or more because std::clamp
// needs it no lower than the lower one.
float TrafficVehicle::speedForDistance(float maxSpeed, float d) {
    const float t = clamp01((d - 10) / 50);
    return std::clamp(maxSpeed - lerp(maxSpeed, 0, t), 0.0f, std::max(maxSpeed, 0.0f));
}

void TrafficVehicle::lookAhead() {
    GameObject* detector = LaserTrafficDetector.get();
    const Transform& from = detector ? detector->transform() : transform();
    const glm::vec3 origin = from.position(), direction = from.forward();
    // Cast only when something lies where the ray goes; on a free road it would hit nothing.
    TrafficPooling* pool = TrafficPooling::Instance();
    if ((pool && !pool->rayMayHitSomething(origin, direction, kRayLength)) ||
        !Physics::raycast(origin, direction, kRayLength, Physics::kAllLayers, hit)) {
        hit = RaycastHit{};
        return;
    }
    if (hit.gameObject && (isTraffic(*hit.gameObject) || hit.gameObject->compareTag("Player")))
        distance = (hit.gameObject->transform().position().z - transform().position().z) * 3;
}

void TrafficVehicle::update() {
    const float dt = Time::deltaTime();
    const float step = Time::fixedDeltaTime();
    lookAhead();
    spawnProtection += dt;

    // Speed: a wreck slows to a stop; a driving vehicle follows the gap ahead and hovers.
    glm::vec3 p = transform().position();
    if (immobilized) {
        desiredSpeed = lerp(desiredSpeed, 0, step);
    } else {
        desiredSpeed = speedForDistance(maximumSpeed, distance);
        // Hover height is written only while the vehicle is unrotated; when it is tilted, its y is
        // left to the body.
        if (quatApproxEqual(transform().rotation(), kNoRotation)) {
            p.y = YZeroCrossing + std::sin((Time::time() + randomSeed) * 5) * hoverMotion;
            transform().setPosition(p);
        }
        transform().setRotation(nlerp(transform().rotation(), steeringAngle, 3 * step));
    }

    // The body steers its velocity towards the lane's direction at that speed.
    if (Rigidbody* body = rb.get()) {
        // At a dt of 0.02 this covers 6% of the difference, so the push from a hit fades over
        // several frames instead of vanishing at once. Wrecks pass here too, with their shrinking
        // desiredSpeed.
        body->setVelocity(lerp(body->velocity(), transform().forward() * desiredSpeed, 3 * dt));
        body->setAngularVelocity(lerp(body->angularVelocity(), glm::vec3(0), 10 * dt));
    }

    // Shadow and light pools on the road under it; a wreck leaves its light pools behind.
    const glm::quat flat = quatFromEuler({270, 0, 0});
    if (GameObject* shadow = blobShadow.get()) shadow->transform().setPositionAndRotation({p.x, kShadowY, p.z}, flat);
    if (!immobilized)
        for (auto& light : blobLights)
            if (GameObject* l = light.get()) {
                // Each light pool keeps its own x and z; only height and tilt are pinned, which
                // cancels the hover.
                glm::vec3 lp = l->transform().position();
                l->transform().setPositionAndRotation({lp.x, kLightPoolY, lp.z}, flat);
            }
}

void TrafficVehicle::takeDamage(float damage, glm::vec3 hitDirection, const std::string& sender,
                                int explosionForce) {
    // Health may drop below zero and stays there until the next placement: from 100, two hits of
    // 60 leave 40 and then -20, so the second is lethal.
    currentHealth -= damage;
    if (currentHealth > 0 || immobilized) return;
    // Counted and exploded on the first lethal hit only; later hits inside the spawn protection
    // may still wreck it once the protection is over.
    if (!destructionCounted) {
        destructionCounted = true;
        if (GameObject* fx = ExplosionParticle.get()) {
            fx->setActive(true);
            if (auto* ps = fx->getComponent<ParticleSystem>()) ps->play();
        }
        if (AudioSource* s = ExplosionAS.get())
            if (Settings::soundOn()) s->play();
        set_active(modelIntact, false);
        set_active(modelDamaged, true);
        countDestruction(sender);
    }
    // This does nothing during the spawn protection, but the impulse below is applied even then.
    DisableMe();
    if (Rigidbody* body = rb.get()) body->addForce(hitDirection * float(explosionForce), ForceMode::Impulse);
}

void TrafficVehicle::onTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (!go.compareTag(Mine::kTag)) return;
    Mine* mine = go.getComponent<Mine>();
    if (!mine || !mine->isHacked) return;
    if (!player) player.reset(scene().findWithTag("Player"));
    const GameObject* bike = player.get();
    if (!bike) return;
    // Only the mines the bike is coming up to: a field left behind stays put.
    const float ahead = mine->transform().position().z - bike->transform().position().z;
    if (ahead < 0 || ahead >= kHackedMineReach) return;
    takeDamage(currentHealth, glm::vec3(0, 1, 0), Mine::kTag, 50);
    mine->explode();
}

void TrafficVehicle::countDestruction(const std::string& sender) {
    if (TrafficPooling* pool = TrafficPooling::Instance()) pool->vehicleDestroyed.emit(*this);
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    // One of these two is counted, and the name-based objectives come on top: an HTV destroyed by
    // "EMP" counts for destroyTrafficByShockwave and destroyHTV.
    level->countDown(sender == kShockwaveSender ? &LevelManager::destroyTrafficByShockwave
                                                : &LevelManager::destroyTraffic);
    if (isHeavy()) level->countDown(&LevelManager::destroyHTV);
    if (isLight()) level->countDown(&LevelManager::destroyLTV);
}

void TrafficVehicle::DisableMe() {
    if (immobilized || spawnProtection < kSpawnProtection) return;
    immobilized = true;
    if (Rigidbody* body = rb.get()) body->setUseGravity(true);
    for (auto& jet : HoverParticles) set_active(jet, false);
    renderInvisible();
}

void TrafficVehicle::renderInvisible() {
    if (gameObject().layer() == layers::kWreckedTraffic) return;
    gameObject().setLayer(layers::kWreckedTraffic);
    invokeRepeating(&TrafficVehicle::RenderInvisible, kBlinkEvery, kBlinkEvery);
}

void TrafficVehicle::RenderInvisible() {
    for (auto& r : _renderers)
        if (MeshRenderer* m = r.get()) m->setEnabled(!m->enabled());
}

void TrafficVehicle::SetRandomColor(int Case) {
    glm::vec4 c;
    if (!color_of_case(Case, c)) return;
    for (auto& r : _renderers)
        if (MeshRenderer* m = r.get()) {
            m->color = c;
            // The trim is emissive: it glows in its new paint.
            if (m->emissive()) m->emissionColor = glm::vec3(c) * trimGlow;
        }
}

void TrafficVehicle::OnReAligned() {
    immobilized = false;
    destructionCounted = false;
    if (Rigidbody* body = rb.get()) body->setUseGravity(false);
    glm::vec3 p = transform().position();
    transform().setPositionAndRotation({p.x, YZeroCrossing, p.z}, kNoRotation);
    spawnProtection = 0;
    if (Rigidbody* body = rb.get()) {
        // Speed and spin left from the last trip or the wreck's fall would otherwise carry over to
        // the new spot.
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
    }
    // Drawn from the saved base, not from the last trip's speed, so increases cannot build up: a
    // base of 10 gives 10 to 15 on every trip.
    maximumSpeed = Random::range(_maximumSpeed, 1.5f * _maximumSpeed);
    distance = kFreeRoad;
}

// The two tests are independent: a name with both marks counts as both, and one with neither
// counts as neither.
bool TrafficVehicle::isHeavy() const { return name().find(kHeavyMark) != std::string::npos; }
bool TrafficVehicle::isLight() const { return name().find(kLightMark) != std::string::npos; }

} // namespace hl
