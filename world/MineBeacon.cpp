/*
 * Blinks the lamp by rewriting its colours each frame.
 */
#include "world/MineBeacon.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "world/Mine.h"

#include <cmath>

namespace hl {

void MineBeacon::update() {
    Mine* m = mine.get();
    MeshRenderer* r = lamp.get();
    if (!m || !r) return;
    const float phase = Time::time() * blinksPerSecond;
    // Lit for the first half of each cycle: at 2.5 blinks a second, 0.1 s gives phase 0.25, lit;
    // 0.3 s gives 0.75, dim.
    const bool lit = phase - std::floor(phase) < 0.5f;
    const glm::vec3 c(m->glowColor());
    r->emissionColor = c * brightness * (lit ? 1 : dim);
    r->color = glm::vec4(c * (lit ? 0.6f : 0.15f), 1);
}

} // namespace hl
