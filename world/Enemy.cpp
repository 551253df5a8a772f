/*
 * Drives an enemy along the road's lanes, keeping it near a point ahead of the bike. Each physics
 * step first chooses the lane and steering angle, then draws the enemy sideways, sets the wanted
 * speed and eases the body's velocity towards it. The lane point written by steerState links the
 * parts: followLane moves towards it, and the three probes are placed from it and report back what
 * lies ahead. placeAt restores the starting state, so one object can be used for many spawns.
 */
#include "world/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "world/Detector.h"
#include "world/EnemySpawnManager.h"
#include "world/SkyrendProperties.h"

#include <cmath>

namespace hl {

namespace {
constexpr glm::quat kNoRotation{1, 0, 0, 0};
constexpr float kShadowY = -0.6f;
constexpr float kLightPoolY = -0.59f;

// Without a spawn manager the enemy counts as riding, so it still drives in a scene that has none.
bool riding() {
    EnemySpawnManager* m = EnemySpawnManager::Instance();
    return !m || runRunning(m->runOwner());
}
} // namespace

void Enemy::applyTuning(const EnemyClassTuning& t) {
    health = currentHealth = t.health;
    farFromPlayer = t.farFromPlayer;
    bulletDamage = t.bulletDamage;
    bulletFireRate = t.bulletFireRate;
    bulletSpeed = t.bulletSpeed;
    gunRotationRange = t.gunRotationRange;
    burstTime = t.burstTime;
    heatSink = t.heatSink;
    hoverMotion = t.hoverMotion;
    YZeroCrossing = t.YZeroCrossing;
    rantDelay = t.rantDelay;
    // authoredLane keeps the starting lane, because currentLane changes with every swerve and
    // placeAt needs the first one back.
    authoredLane = currentLane = t.currentLane;
}

void Enemy::awake() {
    if (GameObject* p = scene().findWithTag("Player")) player.reset(p);
    ConfigureDetectors();
    rb.reset(getComponent<Rigidbody>());
    // Its lights light nothing: the enemy reads by its own emissive accents.
    std::vector<Light*> lights;
    gameObject().getComponentsInChildren(lights, true);
    for (Light* l : lights) {
        l->renderMode = Light::RenderMode::ForceVertex;
        l->cullingMask = 0;
    }
    // Steering relies on the lanes being ordered by rising x: swerving right adds to the index and
    // expects a larger x.
    lanes.clear();
    if (SkyrendProperties* road = SkyrendProperties::Instance())
        for (Transform* lane : road->GetLanes()) lanes.emplace_back(&lane->gameObject());
    currentHealth = health;
    // One colour per renderer, with white standing in for an empty entry so that the indexes of
    // both lists match. placeAt puts these colours back.
    liveColors_.clear();
    for (auto& r : _renderers) liveColors_.push_back(r ? r->color : glm::vec4(1));
}

// Shifts the phase of the hover motion, so that enemies do not bob in step.
void Enemy::start() { randomSeed = Random::range(0.0f, 1.0f); }

void Enemy::ConfigureDetectors() {
    // A filled FD means the probes already exist; a second call must not create another set.
    if (probeTemplate.empty() || FD) return;
    Ref<Detector>* slots[] = {&FD, &FLD, &FRD};
    const DetectorType types[] = {DetectorType::ForwardDetector, DetectorType::ForwardLeftDetector,
                                  DetectorType::ForwardRightDetector};
    for (int i = 0; i < 3; i++) {
        GameObject* go = scene().instantiate(probeTemplate);
        Detector* d = go ? go->getComponent<Detector>() : nullptr;
        // Leaves this slot and the later ones empty, so code that uses a probe has to check for
        // null.
        if (!d) return;
        go->transform().setRotation(kNoRotation);
        d->detectorType = types[i];
        d->vehicleType = VehicleType::enemy;
        d->enemy.reset(this);
        slots[i]->reset(d);
        go->setActive(gameObject().activeInHierarchy());
    }
}

void Enemy::setProbesActive(bool on) {
    for (Ref<Detector>* d : {&FD, &FLD, &FRD})
        if (Detector* p = d->get()) {
            // Cleared before it is switched off, so that an old sighting does not make the enemy
            // brake or swerve when it is next placed.
            if (!on) p->clear();
            p->gameObject().setActive(on);
        }
}

void Enemy::onEnable() { setProbesActive(true); }
void Enemy::onDisable() {
    setProbesActive(false);
    cancelInvoke(&Enemy::playAnotherRant);
    rantPlayed = false;
}
// The probes are objects of their own in the scene, so they are destroyed along with their enemy
// here.
void Enemy::onDestroy() {
    for (Ref<Detector>* d : {&FD, &FLD, &FRD})
        if (Detector* p = d->get()) scene().destroy(p->gameObject());
}

// Resets state, looks, position and motion, and activates the object last, so that onEnable and
// the probes start from the fresh values.
void Enemy::placeAt(glm::vec3 position) {
    state = EnemyState::GoingStraight;
    currentLane = authoredLane;
    currentHealth = health;
    immobilized = false;
    deathCounted = false;
    isSilent = false;
    desiredSpeed = 0;
    spawnProtection = 0;
    hDuration = 0;
    rantPlayed = false;
    steeringAngle = kNoRotation;
    for (size_t i = 0; i < _renderers.size() && i < liveColors_.size(); i++)
        if (MeshRenderer* r = _renderers[i].get()) {
            r->color = liveColors_[i];
            r->enableKeyword(MeshRenderer::kEmissionKeyword);
        }
    for (auto& jet : HoverParticles)
        if (jet) jet->setActive(true);
    for (GameObject* fx : {ExplosionParticle.get(), MissileExplosionParticle.get(), roadFlameParticle.get()})
        if (fx) fx->setActive(false);
    transform().setPositionAndRotation(position, kNoRotation);
    // The probes take their place from this point, so it must not keep the value from the previous
    // life.
    currentLanePos = position;
    if (Rigidbody* body = rb.get()) {
        body->setUseGravity(false);
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
    }
    gameObject().setActive(true);
}

Transform* Enemy::bike() {
    if (!player)
        if (GameObject* p = scene().findWithTag("Player")) player.reset(p);
    return player ? &player->transform() : nullptr;
}

// Voice lines and the hack run every frame, on any screen.
void Enemy::update() {
    EnemySpawnManager* m = EnemySpawnManager::Instance();
    RunOwner* run = m ? m->runOwner() : nullptr;
    // Rants stop only while a run reports the bike down; with no manager or no run they go on.
    if (!(run && run->bikeDown())) playRants();
    if (hDuration > 0) hDuration -= Time::deltaTime();
}

void Enemy::fixedUpdate() {
    if (!riding()) return;
    Transform* b = bike();
    if (!b) return;
    const float step = Time::fixedDeltaTime();
    const glm::vec3 bikePos = b->position();

    steerState();
    followLane(step);
    // Counts up the riding time since placeAt set it to zero.
    spawnProtection += step;

    if (immobilized) {
        // A wreck coasts to a halt: with a step of 0.02 a speed of 50 falls to 49 in one step,
        // then by 2% of what is left each time.
        desiredSpeed = lerp(desiredSpeed, 0, step);
        if (transform().position().z < bikePos.z - kRemoveBehind) {
            DestroyMe();
            return;
        }
    } else {
        driveSpeed(step);
        glm::vec3 p = transform().position();
        // Height is set directly, not by physics: it swings by hoverMotion to either side of
        // YZeroCrossing, about once every 1.26 seconds (2 pi / 5).
        p.y = YZeroCrossing + std::sin((Time::time() + randomSeed) * 5) * hoverMotion;
        transform().setPosition(p);
    }

    Rigidbody* body = rb.get();
    const float vz = body ? body->velocity().z : desiredSpeed;
    // Turning scales with forward speed, so a standing enemy does not turn. At speed 50 and a step
    // of 0.02 it covers 0.2 of the remaining angle.
    transform().setRotation(nlerp(transform().rotation(), steeringAngle, step * vz / 5));

    // Fallen too far behind (the bike faster than the law allows): back behind the bike, at rest.
    if (transform().position().z < bikePos.z - kFarBehind) {
        desiredSpeed = 0;
        if (body) body->setVelocity(glm::vec3(0));
        glm::vec3 p = transform().position();
        transform().setPosition({p.x, p.y, bikePos.z - kPutBack});
    }
    if (body) {
        // The x and y velocities are pulled to zero, leaving only forward motion to the body;
        // moving between lanes is done by followLane.
        body->setVelocity(lerp(body->velocity(), {0, 0, desiredSpeed}, 3 * step));
        body->setAngularVelocity(lerp(body->angularVelocity(), glm::vec3(0), 10 * step));
    }

    // Shadow and light pools flat on the road; a wreck leaves its light pools behind.
    const glm::quat flat = quatFromEuler({270, 0, 0});
    const glm::vec3 p = transform().position();
    if (GameObject* shadow = blobShadow.get()) shadow->transform().setPositionAndRotation({p.x, kShadowY, p.z}, flat);
    if (!immobilized)
        for (auto& light : blobLights)
            if (GameObject* l = light.get()) {
                // Each light pool keeps its own x and z; only its height and tilt are held.
                glm::vec3 lp = l->transform().position();
                l->transform().setPositionAndRotation({lp.x, kLightPoolY, lp.z}, flat);
            }
}

// The lane it steers for: straight on, or towards the next lane of a swerve until it is there.
void Enemy::steerState() {
    const glm::vec3 p = transform().position();
    const int last = int(lanes.size()) - 1;
    auto laneX = [this](int i) { return lanes[size_t(i)] ? lanes[size_t(i)]->transform().position().x : 0.0f; };
    // With no lanes known it holds its own position, and the clamp below needs at least one lane.
    if (last < 0) {
        currentLanePos = p;
        return;
    }
    currentLane = std::clamp(currentLane, 0, last);
    switch (state) {
    case EnemyState::GoingStraight:
        steeringAngle = glm::quat(1, 0, 0, 0);
        currentLanePos = {laneX(currentLane), p.y, p.z};
        if (FD && FD->detected) {
            switchLane = 1;
            // A missing side probe is replaced by the forward one, which has just seen something,
            // so that side counts as blocked.
            state = decideSteer(FLD ? *FLD : *FD, FRD ? *FRD : *FD);
        }
        break;
    case EnemyState::SteeringRight: {
        // There is no lane on that side, so the swerve is dropped and the next step decides
        // afresh.
        if (currentLane + switchLane > last) {
            state = EnemyState::GoingStraight;
            break;
        }
        const float tx = laneX(currentLane + switchLane);
        // Half a unit short counts as arrived. This also keeps the base of the power below
        // positive, as a fractional power of a negative number is not a number.
        if (p.x >= tx - 0.5f) {
            currentLane += switchLane;
            state = EnemyState::GoingStraight;
        } else {
            // The turn is sharp far from the lane and flattens on approach. At 3 units u is about
            // 21.7, giving 27 degrees of yaw and 14 of roll; at 1 unit it is 1, giving 1.25 and
            // 0.67.
            const float u = std::pow(tx - p.x, 2.8f) / float(switchLane);
            steeringAngle = quatFromEuler({0, 1.25f * u, -u / 1.5f});
            currentLanePos = {tx, p.y, p.z};
        }
        break;
    }
    case EnemyState::SteeringLeft: {
        if (currentLane - switchLane < 0) {
            state = EnemyState::GoingStraight;
            break;
        }
        // Mirrors the right-hand case, with the distance taken the other way round and the angles'
        // signs swapped.
        const float tx = laneX(currentLane - switchLane);
        if (p.x <= tx + 0.5f) {
            currentLane -= switchLane;
            state = EnemyState::GoingStraight;
        } else {
            const float u = std::pow(p.x - tx, 2.8f) / float(switchLane);
            steeringAngle = quatFromEuler({0, -1.25f * u, u / 1.5f});
            currentLanePos = {tx, p.y, p.z};
        }
        break;
    }
    }
}

// Drawn sideways to its lane: at once when far behind, else in proportion to its speed.
void Enemy::followLane(float step) {
    Transform* b = bike();
    const glm::vec3 p = transform().position();
    if (b && p.z < b->position().z - kFarBehind) {
        transform().setPosition(currentLanePos);
        return;
    }
    const float vz = rb ? rb->velocity().z : desiredSpeed;
    // Covers a share of the remaining distance: at speed 34 and a step of 0.02 that is 0.04. At
    // rest the share is zero, so a stopped enemy does not slide sideways.
    transform().setPosition(lerp(p, currentLanePos, step * vz / 17));
}

// g is the distance past the wanted point, negative when short of it. At 0 the speed is 0; 20
// short asks for 20 + 20 = 40, subject to the cap; 10 past gives 5 - 10 = -5, so it drops back.
float Enemy::speedForGap(float g) { return std::min(0.05f * g * g - g, kTopSpeed); }

// Brakes behind what its forward probe sees near ahead; otherwise races for its point ahead of the
// bike. While an obstacle is seen in any other case the speed stays as it was.
void Enemy::driveSpeed(float) {
    Transform* b = bike();
    if (!b) return;
    if (state == EnemyState::GoingStraight && FD && FD->detected && FD->collisionIn < kBrakeDistance) {
        desiredSpeed = 0;
    } else if (!(FD && FD->detected)) {
        // With the bike at z 100, farFromPlayer 30 and the enemy at 110, g is 110 - 130 = -20.
        const float g = transform().position().z - (b->position().z + farFromPlayer);
        desiredSpeed = speedForGap(g);
    }
}

// D1 is the left probe and D2 the right one; swapping them would steer the enemy towards the
// obstacle.
EnemyState Enemy::decideSteer(const Detector& D1, const Detector& D2) const {
    if (!D1.detected && !D2.detected) return Random::range(0, 2) != 0 ? EnemyState::SteeringRight : EnemyState::SteeringLeft;
    if (!D1.detected) return EnemyState::SteeringLeft;  // only the right probe sees something
    if (!D2.detected) return EnemyState::SteeringRight; // only the left one
    // With both sides blocked it still swerves: lanes 0 and 1 go right and the others left, so
    // neither edge lane of a wider road is sent off it.
    return currentLane < 2 ? EnemyState::SteeringRight : EnemyState::SteeringLeft;
}

} // namespace hl
