#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace hl {

class AudioSource;
class GameObject;
class ParticleSystem;

// What a pickup gives the bike; the bike applies it.
enum class CollectibleType : int32_t { RepairKit = 0, FuelTank = 1, Diamond = 2, Armor = 3 };

const char* collectibleTypeName(CollectibleType type);

// A pickup on the road: a repair kit, a fuel can, a diamond or armour. It reacts to nothing by
// itself; the bike knows it by its "Collectible" tag, applies it and then takes it away.
class Collectible : public Component {
public:
    static constexpr const char* kTag = "Collectible";

    // Authored.
    CollectibleType collectibleType = CollectibleType::Diamond;
    float health = 0; // what a repair kit restores
    // The pick-up effect: a flash of particles and a chime, on its own object.
    Ref<GameObject> collectionParticles;

    // The effect leaves the pickup, so it keeps playing once the pickup is hidden.
    void awake() override;
    // Picked up: the flash and the chime where the pickup was, and the pickup goes.
    void DisableMe();
};

} // namespace hl
