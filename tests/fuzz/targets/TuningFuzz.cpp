// The ride and road tuning files.
#include "engine/core/Log.h"
#include "game/RideTuning.h"
#include "tests/fuzz/FuzzTarget.h"

// Gives the same bytes to the ride parser and the road parser, each filling a freshly constructed
// tuning.
HL_FUZZ_TARGET(tuning) {
    std::string text(hl::fuzz::text(data, size));
    hl::RideTuning ride;
    hl::RoadTuning road;
    hl::parseRideTuning(text, "ride.json", ride);
    hl::parseRoadTuning(text, "road.json", road);
    return 0;
}
