/*
 * Names the pickup types and plays a collected pickup's effect: awake detaches the effect object,
 * so it can go on after DisableMe has placed it, started its particles and sound and switched the
 * pickup off.
 */
#include "world/Collectible.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "services/Settings.h"

namespace hl {

const char* collectibleTypeName(CollectibleType type) {
    switch (type) {
    case CollectibleType::RepairKit: return "RepairKit";
    case CollectibleType::FuelTank: return "FuelTank";
    case CollectibleType::Diamond: return "Diamond";
    case CollectibleType::Armor: return "Armor";
    }
    // Reached only by a value outside the listed types, such as one cast from a number.
    return "Unknown";
}

void Collectible::awake() {
    if (GameObject* fx = collectionParticles.get()) fx->transform().setParent(nullptr, true);
}

void Collectible::DisableMe() {
    if (GameObject* fx = collectionParticles.get()) {
        // Detached at creation, the effect would otherwise flash where the pickup was first made.
        fx->transform().setPosition(transform().position());
        fx->setActive(true);
        if (auto* ps = fx->getComponent<ParticleSystem>()) ps->play();
        if (auto* sound = fx->getComponent<AudioSource>())
            if (Settings::soundOn()) sound->play();
    }
    gameObject().setActive(false);
}

} // namespace hl
