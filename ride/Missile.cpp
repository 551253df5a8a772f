/*
 * Flies a missile from behind its target to a hit that also wrecks nearby traffic. The target must
 * be set before firing; from then on the active flag drives the per-frame flight. Each frame ends
 * the flight if the run stops or the target is gone, otherwise it turns, moves and tests for the
 * hit.
 */
#include "ride/Missile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "ride/Player.h"
#include "world/Enemy.h"
#include "world/TrafficPooling.h"
#include "world/TrafficVehicle.h"

#include <glm/gtc/quaternion.hpp>

namespace hl {

void Missile::awake() { hide(); }

bool Missile::targetPresent() const {
    const Enemy* e = enemy.get();
    return e && e->gameObject().activeInHierarchy() && !e->immobilized;
}

void Missile::FireMissile() {
    Enemy* target = enemy.get();
    if (!target) return;
    // A firing distance of 20 starts it 20 units behind the target and 10 above.
    transform().setPosition(target->transform().position() + glm::vec3(0, tuning.firingDistance * 0.5f, -tuning.firingDistance));
    // The missile is heard whatever the sound setting.
    if (AudioSource* s = audioSource.get()) s->play();
    isActivated = true;
    if (GameObject* m = meshRenderer.get()) m->setActive(true);
    if (GameObject* t = trailParticleSystem.get()) t->setActive(true);
}

void Missile::update() {
    if (!isActivated) return;
    // This check comes first because the steps below dereference the target unchecked.
    if (!runRunning(RunOwner::find(run, scene())) || !targetPresent()) {
        endQuietly();
        return;
    }
    const glm::vec3 to = enemy->transform().position() - transform().position();
    // At zero distance there is no direction to normalize, so the old heading stays.
    if (glm::dot(to, to) > 1e-8f) transform().setRotation(lookRotation(glm::normalize(to), {0, 1, 0}));
    transform().setPosition(transform().position() + transform().forward() * (tuning.Speed * Time::deltaTime()));
    // Only z counts, so a long step that overshoots still hits: with the target at z 100, anything
    // past 99.5 explodes.
    if (isActivated && transform().position().z > enemy->transform().position().z - 0.5f) DeactivateMissile();
}

void Missile::DeactivateMissile() {
    if (!targetPresent()) {
        endQuietly();
        return;
    }
    Enemy& target = *enemy;
    if (GameObject* fx = target.MissileExplosionParticle.get()) fx->transform().setLocalScale(glm::vec3(10));
    const std::string& sender = gameObject().name();
    // Damage equal to the target's whole remaining health.
    target.takeDamage(target.currentHealth, transform().forward(), sender, false, tuning.explosionForce, true);
    const glm::vec3 at = transform().position();
    if (TrafficPooling* traffic = TrafficPooling::Instance())
        for (Ref<TrafficVehicle>& ref : traffic->_trafficVehicles) {
            TrafficVehicle* v = ref.get();
            if (!v || !v->gameObject().activeInHierarchy()) continue;
            const glm::vec3 pos = v->transform().position();
            // The range is exclusive and ignores sideways distance: a hit at z 100 with range 30
            // spares a vehicle at exactly 130.
            if (pos.z <= at.z - tuning.blastRange || pos.z >= at.z + tuning.blastRange) continue;
            glm::vec3 dir = pos - at;
            dir = glm::dot(dir, dir) > 1e-8f ? glm::normalize(dir) : glm::vec3(0, 0, 1);
            v->takeDamage(v->currentHealth, dir, sender, tuning.explosionForce);
        }
    isActivated = false;
    hide();
}

void Missile::endQuietly() {
    isActivated = false;
    // Dropping the target means a new one must be assigned before the next firing; a hit leaves
    // the reference in place.
    enemy.reset();
    hide();
}

void Missile::hide() {
    if (GameObject* m = meshRenderer.get()) m->setActive(false);
    if (GameObject* t = trailParticleSystem.get()) t->setActive(false);
}

} // namespace hl
