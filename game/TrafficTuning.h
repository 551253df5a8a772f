#pragma once
#include "ride/EngineSoundTuning.h"
#include "world/TrafficTuning.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hl {

// The kinds of the traffic pool (world/TrafficTuning.h) and the hum they share.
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
