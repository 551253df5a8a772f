#pragma once
#include "run/Ability.h"

namespace hl {

// What a run counts for its results: the bike, the traffic and the sentients count through the
// run's owner; a run start clears them and a revive keeps them.
struct RunCounters {
    int distanceTravelled = 0;
    int diamondsCollected = 0;
    int enemiesKilled = 0;
    int trafficVehicleDestroyed = 0;
    float topSpeedMaintained = 0;
    float timePlayed = 0;
    PerAbility<int> timesUsed; // each powerup's uses this run

    void clear() { *this = RunCounters{}; }
};

} // namespace hl
