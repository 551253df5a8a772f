#pragma once

#include <string>

namespace hl {

// One vehicle kind of the traffic pool as authored in assets/tuning/traffic.json. The name picks
// the model and says heavy ("HTV") or light ("LTV"). A vehicle starts from these defaults and
// takes its kind's values when the game builds it.
struct TrafficKindTuning {
    std::string name;
    int frequence = 1;
    float maximumSpeed = 10;
    float health = 100;
    float hoverMotion = 0.05f;
    float YZeroCrossing = -0.2f;
    bool changeColor = true;
};

} // namespace hl
