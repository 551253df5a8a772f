#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace hl {

class MeshRenderer;

// Keeps a pickup turning, bobbing and pulsing while it waits on the road, so it reads at speed.
class CollectibleSpin : public Component {
public:
    // Authored.
    float degreesPerSecond = 90;
    float bobHeight = 0.15f;
    float pulseRate = 3;       // pulses per second (radians scale: sin(2 pi rate t))
    float pulseDepth = 0.35f;  // share of the glow that comes and goes
    Ref<MeshRenderer> glow;    // the part whose emission pulses
    glm::vec3 glowColor{0};    // its emission at the top of a pulse

    void onEnable() override;
    void update() override;

private:
    float baseY_ = 0;
};

} // namespace hl
