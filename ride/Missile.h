#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"
#include "ride/AbilityTuning.h"

namespace hl {

class AudioSource;
class Enemy;
class GameObject;

// The homing missile: fired from behind and above its target, it turns to it every frame and
// explodes on reaching it, destroying it and the traffic within its blast range along the road. A
// target that is gone before the hit (destroyed, taken off the road) ends the flight quietly.
class Missile : public Component {
public:
    static constexpr const char* kName = "Missile"; // in the name: the sentients count missile kills by it

    // Authored.
    MissileTuning tuning;
    Ref<GameObject> meshRenderer; // the missile's body
    Ref<GameObject> trailParticleSystem;
    Ref<AudioSource> audioSource;

    // State.
    Ref<Enemy> enemy;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    bool isActivated = false;

    void awake() override;
    void update() override;

    void FireMissile();
    // The hit: the target and the traffic near it are destroyed.
    void DeactivateMissile();
    // The flight ends with nothing destroyed.
    void endQuietly();
    // The target is still on the road to be hit.
    bool targetPresent() const;

private:
    void hide();
};

} // namespace hl
