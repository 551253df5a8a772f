#pragma once
#include "engine/core/Component.h"

namespace hl {

// A vehicle's gun. For now only the heat settings the bike hands over at run start; aiming, firing
// and heat come with the gun itself.
class Gun : public Component {
public:
    float burstTime = 2;  // seconds of fire before overheating
    float heatSink = 3;   // seconds to cool down
};

} // namespace hl
