#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class Mine;
class MeshRenderer;

// The warning light on a mine: it blinks in the mine's glow colour (red armed, green hacked).
class MineBeacon : public Component {
public:
    // Authored.
    Ref<Mine> mine;
    Ref<MeshRenderer> lamp;
    float blinksPerSecond = 2.5f;
    float brightness = 4; // emission at the top of a blink
    float dim = 0.15f;    // share of it left between blinks

    void update() override;
};

} // namespace hl
