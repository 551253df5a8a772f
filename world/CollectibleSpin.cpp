/*
 * Each frame turns the object about y, sets its height from a sine around the local y captured on
 * enable, so the bob can't drift, and scales the glow between 1 - pulseDepth and 1 times
 * glowColor.
 */
#include "world/CollectibleSpin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace hl {

void CollectibleSpin::onEnable() { baseY_ = transform().localPosition().y; }

void CollectibleSpin::update() {
    transform().rotate({0, degreesPerSecond * Time::deltaTime(), 0});
    const float t = Time::time();
    glm::vec3 p = transform().localPosition();
    p.y = baseY_ + std::sin(t * 3) * bobHeight;
    transform().setLocalPosition(p);
    if (MeshRenderer* r = glow.get()) {
        const float wave = 0.5f + 0.5f * std::sin(6.2831853f * pulseRate * t);
        r->emissionColor = glowColor * (1 - pulseDepth + pulseDepth * wave);
    }
}

} // namespace hl
