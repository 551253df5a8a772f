/*
 * Sets a light's intensity from the live particle count every frame. The dump reads that same
 * intensity, both to decide whether to list the light and as its driven value.
 */
#include "ui/ParticlePointLight.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace hl {

void ParticlePointLight::start() { pointLightPS.reset(getComponent<ParticleSystem>()); }

void ParticlePointLight::update() {
    const ParticleSystem* ps = pointLightPS.get();
    Light* light = pointLight.get();
    if (!ps || !light) return;
    // 7 live particles give an intensity of 2, and none give 0.
    light->intensity = float(ps->particleCount()) / kParticlesPerUnit;
}

bool ParticlePointLight::listed() const {
    const Light* l = pointLight.get();
    return l && l->intensity > 0;
}

void ParticlePointLight::writeDriven(Json& entry) const {
    if (const Light* l = pointLight.get()) entry["intensity"] = l->intensity;
}

} // namespace hl
