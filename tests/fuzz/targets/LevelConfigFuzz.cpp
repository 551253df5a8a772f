// The level documents as the remote configuration applies them: whatever a level accepts is within
// the ranges the ride can play.
#include "progression/RemoteConfigFetch.h"
#include "progression/RemoteConfigManager.h"
#include "tests/fuzz/FuzzTarget.h"
#include "world/LevelsJson.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Tells whether every checked field of a level lies within its limits, both ends included. Time is
// the exception at the lower end: it must be above 0, while a travel distance of 0 is fine.
bool inRange(const hl::Levels& l) {
    auto count = [](int v, int max) { return v >= 0 && v <= max; };
    const int counts[] = {l.collectDiamonds,  l.destroyTraffic,    l.destroyHTV,     l.destroyLTV,
                          l.collectFuelCan,   l.collectHealthPack, l.destroySentient, l.hackOnSentient,
                          l.hackOnMine,       l.shield,            l.travelTime,      l.destroyTrafficByShockwave,
                          l.destroySentientByShockwave, l.destroySentientByMissile};
    for (int c : counts)
        if (!count(c, 10000)) return false;
    const int gifts[] = {l.giveHacktivist, l.giveShield, l.giveTimeTravel, l.giveShockwave, l.giveMissile};
    for (int g : gifts)
        if (!count(g, 99)) return false;
    return std::isfinite(l.time) && l.time > 0 && l.time <= 3600 && std::isfinite(l.travelDistance) &&
           l.travelDistance >= 0 && l.travelDistance <= 1e6f && count(l.maintainTopSpeedTime, 3600) &&
           count(l.startingWantedLevel, 12) && count(l.completionReward, 100000) && l.instruction.size() <= 400;
}

} // namespace

HL_FUZZ_TARGET(level_config) {
    using namespace hl;
    Json config;
    std::string error;
    // Only this step can refuse the input. A level object turned down later still counts as
    // accepted, since the levels themselves must then be in range.
    if (!parseConfigDocument(fuzz::text(data, size), "remote-config.json", RemoteConfigFetchLimits{}, config, error))
        return fuzz::Outcome::Refused;
    std::vector<Levels> levels(4);
    // Levels the document does not touch are checked too, and inRange needs a time above 0, so
    // each starts at a valid 60.
    for (Levels& l : levels) l.time = 60;
    // The callback writes straight into the level at the given index, so values left behind by a
    // refused object are checked as well.
    applyLevelConfig(config, int(levels.size()), [&](int i, const Json& value, std::string& refused) {
        return applyLevelObject(value, levels[size_t(i)], refused);
    });
    for (const Levels& l : levels)
        if (!inRange(l)) std::abort();
    // The authored list reads the same fields the same way.
    std::vector<Levels> authored;
    // The result is not looked at: whatever ends up in the list must be in range, and an empty
    // list passes.
    parseLevels(std::string(fuzz::text(data, size)), "levels.json", authored);
    for (const Levels& l : authored)
        if (!inRange(l)) std::abort();
    return fuzz::Outcome::Accepted;
}
