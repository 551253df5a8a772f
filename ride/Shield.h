#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"
#include "ride/AbilityTuning.h"

#include <vector>

namespace hl {

class AudioSource;
class GameObject;
class ParticleSystem;
class Player;

// The shield ability: a wall of light just ahead of the bike that stops the sentients' bullets
// (its collider carries the tag "Shield"; the bike's own bullets pass through). It lasts
// `activationTime`, and ends early when an enemy is destroyed or the run stops.
class Shield : public Component {
public:
    static constexpr const char* kTag = "Shield";

    // Authored.
    ShieldTuning tuning;
    Ref<GameObject> _collider; // the object with the collider; its children are impact marks
    Ref<GameObject> visual;    // the glowing wall, shown while up
    Ref<AudioSource> audioSource;

    // State.
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    bool isActivated = false;
    std::vector<Ref<ParticleSystem>> PS;

    void awake() override;
    void update() override;

    void ActivateShield();
    void DeactivateShield();
};

} // namespace hl
