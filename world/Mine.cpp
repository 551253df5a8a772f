/*
 * Moves a mine between armed, hacked and exploded by switching its model, glow, effects and
 * trigger. onEnable undoes what hack and explode changed, so one object can be placed repeatedly.
 * Parts that are not set are skipped.
 */
#include "world/Mine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "services/Settings.h"

namespace hl {

BoxCollider* Mine::trigger() {
    if (!boxCollider) boxCollider.reset(getComponent<BoxCollider>());
    return boxCollider.get();
}

// Const, so it looks the collider up without storing it as trigger() does; no collider counts as
// disabled.
bool Mine::colliderEnabled() const {
    BoxCollider* box = boxCollider.get();
    if (!box) box = getComponent<BoxCollider>();
    return box && box->enabled();
}

void Mine::onEnable() {
    isHacked = false;
    if (ParticleSystem* glow = glowParticles.get()) {
        glow->gameObject().setActive(true);
        glow->startColor = redColor;
    }
    if (GameObject* m = model.get()) m->setActive(true);
    if (ParticleSystem* fx = explosionParticles.get()) fx->gameObject().setActive(false);
    if (BoxCollider* box = trigger()) box->setEnabled(true);
}

void Mine::hack() {
    // glowColor() follows this flag, so a beacon on the mine turns green too.
    isHacked = true;
    if (ParticleSystem* glow = glowParticles.get()) glow->startColor = greenColor;
}

void Mine::explode() {
    if (GameObject* m = model.get()) m->setActive(false);
    if (ParticleSystem* glow = glowParticles.get()) glow->gameObject().setActive(false);
    if (ParticleSystem* fx = explosionParticles.get()) {
        // onEnable hid the effect, so it has to be active again before play.
        if (!fx->gameObject().activeSelf()) fx->gameObject().setActive(true);
        fx->play();
    }
    if (AudioSource* s = explosionAudioSource.get())
        if (Settings::soundOn()) s->play();
    // A mine explodes once.
    if (BoxCollider* box = trigger()) box->setEnabled(false);
}

} // namespace hl
