// The ride, road and tutorial tuning files.
#include "engine/core/Log.h"
#include "game/RideTuning.h"
#include "game/TutorialTuning.h"
#include "tests/fuzz/FuzzTarget.h"

HL_FUZZ_TARGET(tuning) {
    std::string text(hl::fuzz::text(data, size));
    hl::RideTuning ride;
    hl::RoadTuning road;
    hl::parseRideTuning(text, "ride.json", ride);
    hl::parseRoadTuning(text, "road.json", road);
    hl::TutorialTuning tutorial;
    hl::parseTutorialTuning(text, "tutorial.json", tutorial);
    return 0;
}
