/*
 * Fills the tuning from a JSON file over the values the struct already holds. The file is first
 * read whole into a root object, then a table pairs each key with a member and its range, and one
 * loop reads them all. Problems from both stages gather in one list, which decides the result.
 */
#include "bot/AutopilotTuning.h"

#include "engine/core/JsonFields.h"

namespace hl {

namespace {
constexpr JsonLimits kTuningLimits{64u << 10, 8};

// Builds the check for one field: an empty string accepts the value, other text is the complaint.
// Both bounds are inclusive, so with 0 to 1 a value of 1 passes and 1.2 is refused; NaN fails both
// comparisons and is refused too. The bounds are captured by value because the lambda outlives
// this call.
auto in_range(float lo, float hi) {
    return [lo, hi](float v) { return std::string(v >= lo && v <= hi ? "" : "is out of range"); };
}
} // namespace

bool AutopilotTuning::load(const std::filesystem::path& file) {
    JsonProblems problems(file.string());
    Json root;
    // Failing here returns before a member is touched, so the whole tuning stays as it was.
    if (!readJsonObject(file, root, problems, kTuningLimits)) {
        problems.log("the autopilot rides with its defaults");
        return false;
    }
    JsonFields f(&root, problems);
    struct Field {
        const char* name;
        float* value;
        float lo, hi;
    };
    // The rows point into this very object, so the table can't be static. A new member needs a row
    // here, or the file has no way to set it.
    const Field fields[] = {
        {"dangerSeconds", &dangerSeconds, 0.1f, 10},     {"crossSeconds", &crossSeconds, 0, 10},
        {"sideMargin", &sideMargin, 0, 4},               {"bikeHalfWidth", &bikeHalfWidth, 0.1f, 4},
        {"laneStickiness", &laneStickiness, 0, 100},     {"laneChangeCost", &laneChangeCost, 0, 100},
        {"steerLead", &steerLead, 0, 3},                 {"steerDeadband", &steerDeadband, 0.01f, 4},
        {"boostClearAhead", &boostClearAhead, 0, 500},   {"brakeSeconds", &brakeSeconds, 0, 10},
        {"hurryShare", &hurryShare, 0, 10},
        {"pickupReach", &pickupReach, 0, 500},           {"fuelWantedShare", &fuelWantedShare, 0, 1},
        {"fuelValue", &fuelValue, 0, 1000},              {"repairWantedShare", &repairWantedShare, 0, 1},
        {"repairValue", &repairValue, 0, 1000},          {"armorValue", &armorValue, 0, 1000},
        {"diamondValue", &diamondValue, 0, 1000},        {"diamondObjectiveValue", &diamondObjectiveValue, 0, 1000},
        {"fireReach", &fireReach, 0, 1000},              {"heatStop", &heatStop, 0, 1},
        {"heatResume", &heatResume, 0, 1},               {"missileAboveHealth", &missileAboveHealth, 0, 1},
        {"shieldBelowHealth", &shieldBelowHealth, 0, 1}, {"empReach", &empReach, 0, 1000},
        {"hackBelowHealth", &hackBelowHealth, 0, 1},     {"timeTravelDistance", &timeTravelDistance, 0, 1e6f},
        {"abilityEvery", &abilityEvery, 0, 600},         {"jumpEvery", &jumpEvery, 0, 3600},
        {"weaveSeconds", &weaveSeconds, 0.1f, 60},       {"ramReach", &ramReach, 0, 500},
        {"errandPauseAt", &errandPauseAt, 0, 3600},      {"errandRideSeconds", &errandRideSeconds, 0, 3600},
        {"underFireStay", &underFireStay, 0, 1000},      {"enemyLaneCost", &enemyLaneCost, 0, 1000},
        {"mineReachZ", &mineReachZ, 0, 20},              {"mineRowSpan", &mineRowSpan, 0, 20},
        {"mineFieldSpan", &mineFieldSpan, 0, 200},       {"mineGapTolerance", &mineGapTolerance, 0, 4},
        {"mineLean", &mineLean, 0, 4},                   {"mineBrakeWait", &mineBrakeWait, 0, 5},
        {"mineBoostGain", &mineBoostGain, 0, 200},       {"mineSteadyWidth", &mineSteadyWidth, 0, 10},
        {"mineHitCost", &mineHitCost, 0, 1000},          {"mineDeadband", &mineDeadband, 0.01f, 4},
        {"mineSpeedMargin", &mineSpeedMargin, 0, 100},   {"mineTryCost", &mineTryCost, 0, 1},
        {"mineLeanSeconds", &mineLeanSeconds, 0, 20},    {"hurriedPlanHealth", &hurriedPlanHealth, 0, 1},
        {"mineCareSeconds", &mineCareSeconds, 0.1f, 20},
    };
    // A refused value doesn't end the loop: the fields after it are still read.
    for (const Field& field : fields) f.read(field.name, *field.value, Need::Optional, in_range(field.lo, field.hi));
    if (problems.empty()) return true;
    // False here doesn't mean nothing was loaded: the accepted values stay in place beside the
    // refused ones' defaults.
    problems.log("those values keep their defaults");
    return false;
}

} // namespace hl
