#pragma once
#include "ride/AbilityTuning.h"
#include "ride/CameraTuning.h"
#include "ride/EngineSoundTuning.h"
#include "ride/PlayerTuning.h"
#include "world/RoadPoolTuning.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hl {

// Authored values of the ride, the road and the abilities (assets/tuning/ride.json, road.json and
// abilities.json). Each struct's
// initialisers are the defaults; the files override what they name.

struct RideTuning {
    PlayerTuning bike;
    CameraTuning camera;
    EngineSoundTuning engineSound;
};

struct RoadSegmentTuning {
    std::string kind = "plain"; // "plain", "arch" (a light arch over the road), "towers" (a denser skyline)
    float length = 60;
};

struct RoadTuning {
    RoadPoolTuning pool;        // roadAmountInPool, automaticRoadLength, manualRoadLength
    float firstRoadZ = -10;     // where the chain starts: just behind the bike, clear of the garage
    float surfaceY = -0.62f;    // top of the asphalt
    float roadWidth = 16;
    std::vector<float> laneX{-6, -3, 0, 3, 6};
    std::vector<RoadSegmentTuning> segments{{"arch", 60}, {"plain", 60}, {"towers", 40}};
};

// Loads a file over the defaults. Every field is optional; a file that cannot be read or parsed,
// or a field of the wrong type or out of its range, is logged with the file and the field path,
// and the default stands for what was rejected.
RideTuning loadRideTuning(const std::filesystem::path& file);
RoadTuning loadRoadTuning(const std::filesystem::path& file);
AbilityTuning loadAbilityTuning(const std::filesystem::path& file);
// The same from JSON text; `name` is the file name the log gives. Returns how many problems were
// logged.
int parseRideTuning(const std::string& text, const std::string& name, RideTuning& out);
int parseRoadTuning(const std::string& text, const std::string& name, RoadTuning& out);
int parseAbilityTuning(const std::string& text, const std::string& name, AbilityTuning& out);

std::filesystem::path tuningDir();

} // namespace hl
