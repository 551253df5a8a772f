#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace hl {

class AudioSource;
class ParticleSystem;
class Rigidbody;

// A hover vehicle that stands still: it bobs in place, keeps its shadow and light pools on the
// ground and can be knocked out. The garage's display bikes are parked vehicles: each carries its
// bike ID, shows its armour parts, and drives off the turntable when a ride starts, handing over
// to the run one second later through `onDroveOff`.
class ParkedVehicle : public Component {
public:
    // Authored.
    float health = 100; // full health; not read here
    int HBID = 0;
    float hoverMotion = 0.05f;
    float YZeroCrossing = 0;
    float YShadow = 0;
    float forwardSpeed = 12;
    Ref<GameObject> blobShadow;
    std::vector<Ref<GameObject>> blobLights;
    Ref<ParticleSystem> ExplosionParticle;
    Ref<AudioSource> ExplosionAS;
    std::vector<Ref<GameObject>> HoverParticles;
    std::vector<Ref<GameObject>> armors; // armour parts in order
    // Wired by the scene: whether the armour parts should follow the upgrade level now (on the
    // garage screens), and what happens when the drive-off is over (the run begins).
    std::function<bool()> showsUpgrades;
    std::function<void()> onDroveOff;
    // State.
    float currentHealth = 100; // takeDamage subtracts from it
    bool immobilized = false;
    bool isHovering = true;
    bool moveForward = false;
    glm::vec3 defaultPosition{0};
    glm::vec3 defaultRotation{0};
    Ref<Rigidbody> rb;

    void awake() override;
    void onEnable() override;
    void update() override;

    void updateArmorVisuals();
    void moveItForward();
    void stopIt();
    // A hit: loses the damage from its health; the lethal one explodes it and knocks it along the hit.
    void takeDamage(float damage, glm::vec3 hitDirection, int explosionForce);
    void DisableMe();
};

} // namespace hl
