#pragma once
#include "ride/EngineSoundTuning.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hl {

// One vehicle kind of the traffic pool as authored in assets/tuning/traffic.json. The name picks
// the model (game/TrafficModels.cpp) and says heavy ("HTV") or light ("LTV").
struct TrafficKindTuning {
    std::string name;
    int frequence = 1;
    float maximumSpeed = 10;
    float health = 100;
    float hoverMotion = 0.05f;
    float YZeroCrossing = -0.2f;
    bool changeColor = true;
};

struct TrafficTuning {
    std::vector<TrafficKindTuning> kinds;
    // Quieter and lower than the bike's own hum.
    EngineSoundTuning engineSound{0.35f, 1.2f, 0.05f, 0.12f};
};

// Reads the tuning text; a field of the wrong type or out of range is logged with the file and
// the field and keeps its default; a kind without a name is left out. Returns the rejections.
int parseTrafficTuning(const std::string& text, const std::string& fileName, TrafficTuning& out);
// The file, or the defaults (no traffic) with an error logged when it cannot be read.
TrafficTuning loadTrafficTuning(const std::filesystem::path& file);

} // namespace hl
