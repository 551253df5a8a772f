#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// The path of one endless run: where the bike was every few hundredths of a second. The best run's
// track is kept in the data folder and ridden by the ghost bike in the runs after it.
struct GhostTrack {
    static constexpr uint32_t kFormat = 1;
    static constexpr size_t kMaxSamples = 18000; // half an hour at ten a second; longer runs stop there
    static constexpr size_t kMaxFileBytes = 64 + kMaxSamples * 20;

    struct Sample {
        float x = 0, y = 0, z = 0;
        float yaw = 0, roll = 0; // degrees
    };

    float sampleSeconds = 0.1f;
    int hoverBikeId = 0;
    int distance = 0; // metres the run went: what a later run must beat
    std::vector<Sample> samples;

    // Where the bike was `seconds` into the run, between the two samples around it; false past the
    // last sample or with none.
    bool at(float seconds, Sample& out) const;

    std::string encode() const;
    static bool decode(std::string_view bytes, GhostTrack& out, std::string& reason);
};

} // namespace hl
