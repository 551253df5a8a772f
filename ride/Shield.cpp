/*
 * Puts a wall ahead of the bike when raised and moves it with the bike until it ends. awake
 * gathers the particle systems and leaves the wall down. ActivateShield shows it, starts its sound
 * and particles and schedules DeactivateShield, which undoes this on the timer, from update once
 * the run stops, or when called directly. In between, isActivated is what lets update move the
 * wall.
 */
#include "ride/Shield.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "ride/Player.h"

namespace hl {

void Shield::awake() {
    std::vector<ParticleSystem*> found;
    gameObject().getComponentsInChildren(found, true);
    PS.clear();
    for (ParticleSystem* ps : found) PS.emplace_back(ps);
    if (AudioSource* s = audioSource.get()) s->stop();
    // Down until raised: a wall left on the road must stop nothing.
    if (GameObject* c = _collider.get()) c->setActive(false);
    if (GameObject* v = visual.get()) v->setActive(false);
}

void Shield::ActivateShield() {
    // Impact marks left on the wall from its last use go back to their pool's keeping.
    if (GameObject* c = _collider.get()) {
        while (c->transform().childCount() > 0) c->transform().child(0)->setParent(nullptr);
        c->setActive(true);
    }
    if (GameObject* v = visual.get()) v->setActive(true);
    isActivated = true;
    if (Player* p = player.get()) {
        const glm::vec3 bike = p->transform().position();
        transform().setPosition({bike.x, 0, bike.z + tuning.ahead});
    }
    // The shield is heard whatever the sound setting.
    if (AudioSource* s = audioSource.get()) s->play();
    for (Ref<ParticleSystem>& ps : PS)
        if (ParticleSystem* p = ps.get()) p->play();
    // A second activation drops the pending timer, so the wall gets its full activationTime again
    // instead of ending when the first would have.
    cancelInvoke(&Shield::DeactivateShield);
    invoke(&Shield::DeactivateShield, tuning.activationTime);
}

void Shield::DeactivateShield() {
    cancelInvoke(&Shield::DeactivateShield);
    if (AudioSource* s = audioSource.get()) s->stop();
    for (Ref<ParticleSystem>& ps : PS)
        if (ParticleSystem* p = ps.get()) p->stop();
    isActivated = false;
    if (GameObject* c = _collider.get()) c->setActive(false);
    if (GameObject* v = visual.get()) v->setActive(false);
}

void Shield::update() {
    // runRunning still holds while the bike is down, so a fall alone does not end the shield; the
    // menus, a halt or a missing owner do.
    if (!runRunning(RunOwner::find(run, scene()))) {
        if (isActivated) DeactivateShield();
        return;
    }
    if (!isActivated) return;
    if (Player* p = player.get()) {
        const glm::vec3 bike = p->transform().position();
        transform().setPosition({bike.x, 0, bike.z + tuning.ahead});
    }
}

} // namespace hl
