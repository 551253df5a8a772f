#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace hl {

class GameObject;
class MeshRenderer;
class ParticleSystem;

// A ring of light that grows and fades once: a shockwave's front on the road, an explosion's
// blast. It starts when `trigger` starts playing, or each time it is switched on without one.
// Its size is in world units whatever the scale of the object above it.
class RingWave : public Component {
public:
    Ref<MeshRenderer> ring;
    Ref<ParticleSystem> trigger;
    float delay = 0;      // seconds from the start before it shows
    float duration = 0.5f; // seconds from showing to gone
    float fromSize = 1, toSize = 10;
    float height = 1; // the ring's vertical scale: flat on the road below 1
    glm::vec3 glow{1};

    void onEnable() override;
    void update() override;
    bool running() const { return age_ >= 0; }

private:
    void start();
    void show(bool on);
    float age_ = -1;
    bool wasPlaying_ = false;
};

// An explosion in the game's look, at the parent's origin: an orange-white flash, a fireball that
// cools from yellow to deep red, sparks of debris thrown up and falling, a blast ring and a smoke
// puff that lingers. `size` 1 is a car's. Returns the object; everything in it plays when it is
// switched on (its root's system also on play()).
GameObject& buildExplosion(GameObject& parent, const char* name, float size);

} // namespace hl
