#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"
#include "ride/AbilityTuning.h"

#include <glm/glm.hpp>
#include <vector>

namespace hl {

class AudioSource;
class BoxCollider;
class Player;

// The shockwave: a trigger box that sits on the road at the bike and stretches ahead of it for a
// second, destroying, each frame, the sentient ahead, the traffic it reaches and the mines in it.
class EMP : public Component {
public:
    static constexpr const char* kTag = "EMP";

    // Authored.
    ShockwaveTuning tuning;
    Ref<BoxCollider> boxCollider; // looked up on the same object when not set
    Ref<AudioSource> audioSource;
    glm::vec3 defaultScale{15, 5, 0};
    glm::vec3 targetScale{15, 5, 120};

    // State.
    bool isActivated = false;
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up

    void awake() override;
    void update() override;

    void ActivateEMP();
    void DeactivateEMP();
    // What the wave does to one object it reaches.
    void strike(GameObject& hit);

private:
    std::vector<Collider*> reached_; // scratch of the overlap query, reserved once
};

} // namespace hl
