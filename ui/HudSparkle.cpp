#include "ui/HudSparkle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace hl {

void CollectionParticle::awake() {
    if (!target) target.reset(scene().findWithTag("Player"));
    if (!ps) ps.reset(getComponent<ParticleSystem>());
    // Its particles move with it, or only the next ones would follow the bike.
    if (ParticleSystem* p = ps.get()) p->simulationSpace = ParticleSystem::SimulationSpace::Local;
}

void CollectionParticle::lateUpdate() {
    const ParticleSystem* p = ps.get();
    const GameObject* bike = target.get();
    if (p && bike && p->isPlaying()) transform().setPosition(bike->transform().position());
}

} // namespace hl
