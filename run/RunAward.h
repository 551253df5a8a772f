#pragma once
#include "services/RunResult.h"

namespace hl {

// What one run pays, statistic by statistic, as the results show it.
struct RunAward {
    int levelReward = 0;
    int diamondsCollected = 0;
    int distanceCounted = 0; // metres towards the diamonds and the powerup unlocks
    int distanceTravelledDiamonds = 0;
    int timePlayedDiamonds = 0;
    int enemiesKilledDiamonds = 0;
    int trafficVehicleDestroyedDiamonds = 0;
    int topSpeedMaintainedDiamonds = 0;
    int sum = 0;
    int totalDiamonds = 0;
};

// The conversion of a run's statistics into diamonds. The head start is taken off the distance
// only when one was performed in the run; a negative distance counts as 0; sums saturate.
RunAward reckonRunAward(const RunResult& run, int levelReward, bool headStartPerformed);

} // namespace hl
