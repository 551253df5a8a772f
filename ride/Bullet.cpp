/*
 * Runs a pooled bullet's flight from being switched on to being switched off again. Switching it
 * on resets the hit flag, the sound and the life timer. Each physics step casts a ray and hands
 * the hits to collisionDetected one by one, and the bullet moves only if none of them counted. A
 * hit that counts sets hasCollided, deals the damage, leaves a mark if there is an impact pool,
 * and ends the flight.
 */
#include "ride/Bullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "ride/BulletPooling.h"
#include "ride/Player.h"
#include "services/Settings.h"
#include "world/Enemy.h"
#include "world/Layers.h"
#include "world/ParkedVehicle.h"
#include "world/TrafficVehicle.h"

namespace hl {

namespace {
// The object a hit counts for: the body's object when the collider is a part of one.
GameObject& hit_object(const RaycastHit& hit) {
    return hit.rigidbody ? hit.rigidbody->gameObject() : *hit.gameObject;
}

} // namespace

void Bullet::awake() {
    if (!audioSource) audioSource.reset(getComponent<AudioSource>());
    if (AudioSource* s = audioSource.get()) authoredPitch_ = s->pitch();
}

// Fired: a fresh flight with its own pitch about the authored one, gone after its life time.
void Bullet::onEnable() {
    hasCollided = false;
    if (AudioSource* s = audioSource.get()) {
        // With randomPercent 10 and an authored pitch of 1, the pitch falls between 0.9 and 1.1.
        // Starting from the authored value keeps the variations from adding up over reuses.
        const float r = Random::range(-randomPercent / 100, randomPercent / 100);
        s->setPitch(authoredPitch_ * (1 + r));
        s->stop();
        if (Settings::soundOn()) s->play();
    }
    // The pool restarts a bullet in flight without calling DisableMe, so its old timer is
    // cancelled here. Otherwise a bullet with 5 seconds to live, fired again after 4, could vanish
    // after 1.
    cancelInvoke(&Bullet::DisableMe);
    invoke(&Bullet::DisableMe, lifeTime);
}

Player* Bullet::bike() {
    if (!player) player.reset(scene().findObjectOfType<Player>());
    return player.get();
}

void Bullet::fixedUpdate() {
    if (!runRunning(RunOwner::find(run, scene())) || hasCollided) return;
    const glm::vec3 forward = transform().forward();
    // At speed 15 the ray starts 3 behind and is 18 long, so it ends just where this step's move
    // ends.
    const glm::vec3 from = transform().position() - forward * kSweepBehind;
    const uint32_t mask = holder == 0 ? ~(1u << layers::kWreckedTraffic) : Physics::kAllLayers;
    Physics::raycastAll(from, forward, speed + kSweepBehind, mask, hits_);
    for (const RaycastHit& hit : hits_) {
        if (!hit.gameObject) continue;
        // An ignored hit leaves hasCollided false, and the loop goes on to the next one.
        collisionDetected(hit);
        if (hasCollided) return;
    }
    transform().setPosition(transform().position() + forward * speed);
}

bool Bullet::ignores(const GameObject& hit) const {
    const bool bikes = holder == 0;
    if (bikes && hit.layer() == layers::kWreckedTraffic) return true;
    if (hasCollided) return true;
    for (const char* tag : {"Detector", "RailGuard", "Bullet", "EMP", "Collectible"})
        if (hit.compareTag(tag)) return true;
    if (bikes && (hit.compareTag("Player") || hit.compareTag("Shield"))) return true;
    if (!bikes && hit.compareTag("Enemy")) return true;
    if (bikes && hit.compareTag("Enemy")) {
        // Reads the stored reference, which collisionDetected fills through bike() before it calls
        // this.
        const Player* p = player.get();
        const Enemy* current = p ? p->activeEnemy.get() : nullptr;
        if (current && current->immobilized) return true;
    }
    // Mines explode to bullets with the mines themselves; until then bullets pass over them.
    if (hit.compareTag("Mine")) return true;
    return false;
}

void Bullet::collisionDetected(const RaycastHit& hit) {
    GameObject& target = hit_object(hit);
    bike();
    if (ignores(target)) return;
    hasCollided = true;
    const glm::vec3 forward = transform().forward();
    // Flattened to the horizontal. If the point is straight above or below the target's centre
    // nothing is left to normalise, so the reverse of the flight direction stands in.
    glm::vec3 normal = target.transform().position() - hit.point;
    normal.y = 0;
    normal = glm::dot(normal, normal) > 1e-12f ? glm::normalize(normal) : -forward;

    BulletImpactPooling* impacts = bulletImpactPooling.get();
    Player* p = player.get();
    if (target.compareTag("Player") && p) {
        if (impacts)
            impacts->setBulletImpact(target, p->transform().position() + p->PointOnBounds(-forward), normal, enemyType);
        // The bike takes its damage here; damageTarget has no branch for the Player tag.
        p->takeDamage(damage, forward);
    } else if (impacts) {
        impacts->setBulletImpact(target, hit.point, normal, enemyType);
    }
    damageTarget(target, forward);
    DisableMe();
}

void Bullet::damageTarget(GameObject& hit, const glm::vec3& forward) {
    if (isTraffic(hit)) {
        if (TrafficVehicle* v = hit.getComponent<TrafficVehicle>()) v->takeDamage(damage, forward, gameObject().tag(), kExplosionForce);
    } else if (hit.compareTag("ParkedVehicle")) {
        if (ParkedVehicle* v = hit.getComponent<ParkedVehicle>()) v->takeDamage(damage, forward, kExplosionForce);
    } else if (hit.compareTag("Enemy")) {
        if (Enemy* e = hit.getComponent<Enemy>())
            e->takeDamage(damage, forward, gameObject().tag(), false, kExplosionForce, false);
    }
}

void Bullet::DisableMe() {
    // Stops the life timer of a bullet that hit early from ending the slot's next flight.
    cancelInvoke(&Bullet::DisableMe);
    gameObject().setActive(false);
}

} // namespace hl
