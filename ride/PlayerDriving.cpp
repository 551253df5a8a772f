#include "ride/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "ride/CameraScript.h"
#include "world/LevelManager.h"
#include "services/Settings.h"

#include <cmath>

namespace hl {

namespace {
// Lower bound first, as the rules clamp: a floor above the ceiling wins.
float clamp_to(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
} // namespace

// The heading the steer flags ask for; with tilt control the input step has set it already.
void Player::steer() {
    if (leftButtonDown) turnDirection = -turnRange;
    else if (rightButtonDown) turnDirection = turnRange;
    else if (Application::isEditor() || Settings::control() == ControlMode::Touch) turnDirection = 0;
}

// Speed grows with the time since the last brake or hit; the brake never goes below the floor.
void Player::accelerate(float dt) {
    if (isBoosting) return; // a held brake has no effect while boosting
    if (isBraking) {
        timeSinceAcceleration = 1;
        currentSpeed = clamp_to(currentSpeed - tuning.brakeDeceleration * brake * dt, tuning.minimumSpeed, currentSpeed);
    } else {
        timeSinceAcceleration += dt;
        currentSpeed = clamp_to(currentSpeed + acceleration * timeSinceAcceleration * dt, tuning.minimumSpeed, maximumSpeed);
    }
}

// The boost tank: drains while boosting, refills otherwise; both fields describe one level.
void Player::updateBoost(float dt) {
    if (currentBoostTime <= 0) isBoosting = false;
    CameraScript* cam = CameraScript::Instance();
    if (currentBoostTime > 0 && isBoosting) {
        if (cam) {
            cam->boostShake = true;
            cam->boostShakeAmount = maximumSpeed > 0 ? currentSpeed / maximumSpeed / tuning.boostShakeDivisor : 0;
        }
        if (ParticleSystem* flame = boostPS.get()) {
            if (!flame->gameObject().activeSelf()) flame->gameObject().setActive(true);
            if (!flame->isPlaying()) flame->play();
        }
        currentBoostTime = clamp_to(currentBoostTime - dt, 0, tuning.boostTime);
        currentBoostRefill =
            tuning.boostTime > 0 ? tuning.boostRefill * currentBoostTime / tuning.boostTime : 0;
        if (currentSpeed < maximumSpeed + tuning.boost)
            currentSpeed = clamp_to(currentSpeed + acceleration * tuning.boost * dt, tuning.minimumSpeed,
                                    maximumSpeed + tuning.boost);
        return;
    }
    if (cam) cam->boostShake = false;
    stopBoostEffects();
    if (currentSpeed > maximumSpeed)
        currentSpeed = clamp_to(currentSpeed - tuning.brakeDeceleration * brake * dt, tuning.minimumSpeed, currentSpeed);
    if (currentBoostRefill < tuning.boostRefill) {
        currentBoostRefill = clamp_to(currentBoostRefill + dt, 0, tuning.boostRefill);
        currentBoostTime =
            tuning.boostRefill > 0 ? tuning.boostTime * currentBoostRefill / tuning.boostRefill : tuning.boostTime;
    }
}

void Player::stopBoostEffects() {
    if (AudioSource* s = boostAS.get())
        if (s->isPlaying()) s->stop();
    if (ParticleSystem* flame = boostPS.get())
        if (flame->isPlaying()) flame->stop();
}

// Time at top speed, and the level's top-speed objective.
void Player::trackTopSpeed(float dt) {
    if (currentSpeed < maximumSpeed) return;
    if (RunCounters* c = counters()) c->topSpeedMaintained += dt;
    LevelManager* level = levelManager();
    if (!level || level->currentLevel <= 0 || level->levelConcluded) return;
    if (level->maintainTopSpeedTime > 0) level->maintainTopSpeedTime -= dt;
    if (level->maintainTopSpeedTime < 0) level->maintainTopSpeedTime = 0;
}

// The body eases towards the bike's facing at the target speed and stops spinning.
void Player::drive(float dt) {
    if (!lookUpBody()) return;
    rb->setVelocity(lerp(rb->velocity(), transform().forward() * currentSpeed, tuning.velocityEasing * dt));
    rb->setAngularVelocity(lerp(rb->angularVelocity(), glm::vec3(0), tuning.spinDamping * dt));
}

// Yaw towards the target heading and bank against it; never pitch.
void Player::turn(float dt) {
    float yaw = transform().eulerAngles().y;
    if (yaw == turnDirection) return;
    float a = lerpAngle(yaw, turnDirection, turnSpeed * dt);
    transform().setEulerAngles({0, a, -a});
}

// The hover bob about the base height.
void Player::hover() {
    glm::vec3 p = transform().position();
    transform().setPosition({p.x, tuning.YZeroCrossing + std::sin(tuning.hoverFrequency * Time::time()) * tuning.hoverMotion, p.z});
}

} // namespace hl
