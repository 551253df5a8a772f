/*
 * Bobs a standing vehicle on a sine wave, drives it off on request and turns it into a falling
 * wreck when its health runs out. The pose stored at awake is the home to which enabling and the
 * end of a drive-off return it. The flags isHovering, moveForward and immobilized decide which
 * parts of the per-frame update run.
 */
#include "world/ParkedVehicle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "progression/InGameData.h"
#include "services/Settings.h"

#include <cmath>

namespace hl {

namespace {
constexpr float kDriveOffSeconds = 1.0f;
}

void ParkedVehicle::awake() {
    defaultPosition = transform().localPosition();
    defaultRotation = transform().localEulerAngles();
    rb.reset(getComponent<Rigidbody>());
}

void ParkedVehicle::onEnable() {
    immobilized = false;
    if (rb) rb->setUseGravity(false);
    isHovering = true;
    transform().setLocalPosition(defaultPosition);
    transform().setLocalEulerAngles(defaultRotation);
    moveForward = false;
}

void ParkedVehicle::update() {
    // The bob about the hover height.
    glm::vec3 p = transform().position();
    if (isHovering) {
        // The height is set outright from the clock rather than added to, so the bob cannot drift:
        // at the defaults it stays within 0.05 of height 0.
        p.y = YZeroCrossing + std::sin(Time::time() * 5) * hoverMotion;
        transform().setPosition(p);
    }
    // Shadow and light pools stay on the ground under the vehicle.
    if (blobShadow) blobShadow->transform().setPosition({p.x, YShadow, p.z});
    if (!immobilized)
        for (auto& light : blobLights)
            if (light) {
                glm::vec3 lp = light->transform().position();
                light->transform().setPosition({lp.x, YShadow - 0.01f, lp.z});
            }
    // Driving off.
    if (moveForward) transform().translate(transform().forward() * (forwardSpeed * Time::deltaTime()), true);
    updateArmorVisuals();
}

void ParkedVehicle::updateArmorVisuals() {
    if (armors.empty()) return;
    if (!showsUpgrades || !showsUpgrades()) return;
    InGameData* store = InGameData::Instance();
    if (!store) return;
    int level = store->getCurrentArmorLevel();
    // Parts are cumulative: level 2 shows parts 0, 1 and 2, and level 0 still shows part 0.
    for (size_t i = 0; i < armors.size(); ++i)
        if (armors[i]) armors[i]->setActive(int(i) <= level);
}

void ParkedVehicle::moveItForward() {
    moveForward = true;
    invoke(&ParkedVehicle::stopIt, kDriveOffSeconds);
}

void ParkedVehicle::stopIt() {
    // The callback runs while the vehicle is still at the end of its drive; the jump home comes
    // after it.
    if (onDroveOff) onDroveOff();
    transform().setLocalPosition(defaultPosition);
    transform().setLocalEulerAngles(defaultRotation);
    moveForward = false;
}

void ParkedVehicle::takeDamage(float damage, glm::vec3 hitDirection, int explosionForce) {
    currentHealth -= damage;
    // From 100 health, two hits of 60 leave 40 and then -20, which explodes it; later hits stop
    // here because DisableMe has set immobilized.
    if (currentHealth > 0 || immobilized) return;
    if (ParticleSystem* fx = ExplosionParticle.get()) {
        fx->gameObject().setActive(true);
        fx->play();
    }
    if (AudioSource* s = ExplosionAS.get())
        if (Settings::soundOn()) s->play();
    DisableMe();
    if (Rigidbody* body = rb.get()) body->addForce(hitDirection * float(explosionForce), ForceMode::Impulse);
}

void ParkedVehicle::DisableMe() {
    if (immobilized) return;
    // If this stayed set, update would rewrite the height each frame and hold the wreck up against
    // gravity.
    isHovering = false;
    immobilized = true;
    if (rb) rb->setUseGravity(true);
    for (auto& jet : HoverParticles)
        if (jet) jet->setActive(false);
}

} // namespace hl
