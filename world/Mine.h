#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

namespace hl {

class AudioSource;
class BoxCollider;
class GameObject;
class ParticleSystem;

// One mine of a mine field. Armed it hurts the bike; hacked it turns green and harms only traffic
// and enemies. It explodes once; each placement of its field arms it again.
class Mine : public Component {
public:
    static constexpr const char* kTag = "Mine";

    // Authored.
    Ref<GameObject> model;
    Ref<BoxCollider> boxCollider; // the trigger; looked up when not set
    Ref<ParticleSystem> glowParticles, explosionParticles;
    Ref<AudioSource> explosionAudioSource;
    glm::vec4 greenColor{0.2f, 1.0f, 0.35f, 1}; // hacked
    glm::vec4 redColor{1.0f, 0.1f, 0.1f, 1};    // armed
    int damage = 20;

    // State.
    bool isHacked = false;

    // Placed (or placed again): armed, red, whole, its trigger on.
    void onEnable() override;
    void hack();
    void explode();

    // The glow's colour now: red armed, green hacked.
    const glm::vec4& glowColor() const { return isHacked ? greenColor : redColor; }
    bool colliderEnabled() const;

private:
    BoxCollider* trigger();
};

} // namespace hl
