// The ride, road, abilities and tutorial tuning files: whatever the text, every rule of a field holds
// afterwards (a value that breaks one keeps its default), and a text without problems is accepted.
#include "game/RideTuning.h"
#include "game/TutorialTuning.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

HL_FUZZ_TARGET(tuning) {
    using namespace hl;
    std::string text(fuzz::text(data, size));
    RideTuning ride;
    RoadTuning road;
    TutorialTuning tutorial;
    AbilityTuning abilities;
    // The same text as each file: the outcome is the ride and road files'; the tutorial's rules
    // must hold all the same.
    const int problems = parseRideTuning(text, "ride.json", ride) + parseRoadTuning(text, "road.json", road);
    parseTutorialTuning(text, "tutorial.json", tutorial);
    parseAbilityTuning(text, "abilities.json", abilities);
    const PlayerTuning& bike = ride.bike;
    if (!(bike.boostTime > 0 && bike.boostRefill > 0 && bike.mass > 0 && bike.boostShakeDivisor > 0 &&
          ride.camera.farClipPlane > 0))
        std::abort();
    if (road.pool.roadAmountInPool < 1 || !(road.pool.manualRoadLength > 0) || !(road.roadWidth > 0) ||
        road.laneX.size() < 4 || road.segments.empty())
        std::abort();
    for (const RoadSegmentTuning& s : road.segments)
        if (!(s.length > 0) || (s.kind != "plain" && s.kind != "arch" && s.kind != "towers")) std::abort();
    if (!(abilities.shield.activationTime > 0 && abilities.missile.Speed > 0 && abilities.shockwave.lifetime > 0 &&
          abilities.shockwave.stretchRate > 0))
        std::abort();
    if (!(tutorial.delayBeforeNextTutorial >= 0 && tutorial.collectibleRange > 0)) std::abort();
    return problems == 0 ? fuzz::Outcome::Accepted : fuzz::Outcome::Refused;
}
