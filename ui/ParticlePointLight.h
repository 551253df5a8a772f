#pragma once
#include "engine/core/Ref.h"
#include "ui/MotionComponent.h"

namespace hl {

class Light;
class ParticleSystem;

// A light that burns as bright as its particle effect is busy: intensity = live particles / 3.5,
// so a pickup's sparkle lights the road around it and goes dark with it.
class ParticlePointLight : public MotionComponent {
public:
    static constexpr float kParticlesPerUnit = 3.5f;

    Ref<ParticleSystem> pointLightPS; // the effect on the same object, taken at start
    Ref<Light> pointLight;            // authored

    void start() override;
    void update() override;

    const char* kind() const override { return "ParticlePointLight"; }
    void writeDriven(Json& entry) const override;
    // Listed while it burns: every pooled pickup carries one, dark until it is taken.
    bool listed() const override;
};

} // namespace hl
