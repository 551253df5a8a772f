/*
 * Runs a wave that is switched on, grown and swept frame by frame. ActivateEMP resets the scale,
 * enables the box and schedules DeactivateEMP; until then update keeps the box at the bike's z,
 * stretches it and passes what it overlaps to strike. DeactivateEMP also serves as the early end
 * when the run stops.
 */
#include "ride/EMP.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "ride/Player.h"
#include "world/Enemy.h"
#include "world/Layers.h"
#include "world/Mine.h"
#include "world/TrafficVehicle.h"

namespace hl {

namespace {
// The object a collider stands for: the body's object when it is part of one.
GameObject& holder_of(Collider& c) {
    if (auto* box = dynamic_cast<BoxCollider*>(&c))
        if (Rigidbody* body = box->attachedRigidbody()) return body->gameObject();
    return c.gameObject();
}
} // namespace

void EMP::awake() {
    if (!boxCollider) boxCollider.reset(getComponent<BoxCollider>());
    if (BoxCollider* box = boxCollider.get()) {
        box->isTrigger = true;
        box->setEnabled(false);
    }
    reached_.reserve(64);
}

void EMP::ActivateEMP() {
    transform().setLocalScale(defaultScale);
    // The shockwave is heard whatever the sound setting.
    if (AudioSource* s = audioSource.get()) s->play();
    isActivated = true;
    // Only z comes from the bike: the wave stays at x 0 whichever side the bike is on.
    if (Player* p = player.get()) transform().setPosition({0, 0, p->transform().position().z});
    if (BoxCollider* box = boxCollider.get()) box->setEnabled(true);
    // A wave started during another gets its full lifetime; the older pending call would otherwise
    // cut it short.
    cancelInvoke(&EMP::DeactivateEMP);
    invoke(&EMP::DeactivateEMP, tuning.lifetime);
}

void EMP::DeactivateEMP() {
    cancelInvoke(&EMP::DeactivateEMP);
    isActivated = false;
    if (BoxCollider* box = boxCollider.get()) box->setEnabled(false);
}

void EMP::update() {
    if (!isActivated) return;
    // A run that stops ends the wave with it.
    if (!runRunning(RunOwner::find(run, scene()))) {
        DeactivateEMP();
        return;
    }
    if (Player* p = player.get()) transform().setPosition({0, 0, p->transform().position().z});
    // Blends from the current scale, so growth is fastest at first: with a factor of 0.1 per
    // frame, z goes 0, 12, 22.8 towards 120.
    transform().setLocalScale(lerp(transform().localScale(), targetScale, tuning.stretchRate * Time::deltaTime()));
    // What the box covers now, triggers (mines) included; what it already wrecked is left alone.
    BoxCollider* box = boxCollider.get();
    if (!box) return;
    const Bounds reach = box->bounds();
    Physics::overlapBox(reach.center, reach.extents, glm::quat(1, 0, 0, 0), Physics::kAllLayers, reached_);
    // isActivated is tested again for each collider, so a wave ended midway by a strike spares the
    // rest.
    for (Collider* c : reached_)
        if (c != box && isActivated) strike(holder_of(*c));
}

void EMP::strike(GameObject& hit) {
    Player* p = player.get();
    const float bikeZ = p ? p->transform().position().z : transform().position().z;
    if (hit.compareTag("Enemy")) {
        Enemy* enemy = hit.getComponent<Enemy>();
        // Enemies level with or behind the bike are spared. The damage equals the health left, and
        // the immobilized test matters because the box can overlap the same enemy frame after
        // frame.
        if (enemy && !enemy->immobilized && enemy->transform().position().z > bikeZ)
            enemy->takeDamage(enemy->currentHealth, {0, 0, 1}, kTag, false, tuning.explosionForce, false);
    }
    if (isTraffic(hit)) {
        TrafficVehicle* vehicle = hit.getComponent<TrafficVehicle>();
        if (vehicle && !vehicle->immobilized)
            vehicle->takeDamage(vehicle->currentHealth, {0, 0, 1}, kTag, tuning.explosionForce);
    }
    if (hit.compareTag(Mine::kTag))
        if (Mine* mine = hit.getComponent<Mine>()) mine->explode();
}

} // namespace hl
