// The conversion of a run's statistics into diamonds.
#include "run/RunAward.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace hl {

namespace {

int saturate(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v); }

// Seconds rounded to whole milliseconds, as a duration keeps them.
int64_t whole_milliseconds(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    const double ms = std::round(double(seconds) * 1000.0);
    return ms > 9.2e18 ? INT64_MAX : int64_t(ms);
}

// A float truncated toward zero into the 32-bit range.
int truncate_saturated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

} // namespace

RunAward reckonRunAward(const RunResult& run, int levelReward, bool headStartPerformed) {
    RunAward a;
    a.levelReward = levelReward;
    a.diamondsCollected = run.diamondsCollected;

    // Distance: a head start's jump counts only as far as it was ridden past.
    int64_t d = run.distanceTravelled;
    if (headStartPerformed && run.abilityHeadStart > 0 && float(d / 2) < run.abilityHeadStart)
        d = (d - int64_t(run.abilityHeadStart)) * 2;
    a.distanceCounted = saturate(d < 0 ? 0 : d);
    a.distanceTravelledDiamonds = a.distanceCounted / 100 * 10;

    // Time and time at top speed, from their whole milliseconds.
    a.timePlayedDiamonds = truncate_saturated(double(whole_milliseconds(run.timePlayed)) / 1000.0 * 0.3);
    a.topSpeedMaintainedDiamonds =
        truncate_saturated(double(whole_milliseconds(run.topSpeedMaintained)) / 1000.0 * 0.6);

    a.enemiesKilledDiamonds = saturate(int64_t(run.enemiesKilled) * 30);
    a.trafficVehicleDestroyedDiamonds = saturate(int64_t(run.trafficVehicleDestroyed) * 5);

    a.sum = saturate(int64_t(a.levelReward) + a.diamondsCollected + a.distanceTravelledDiamonds +
                     a.timePlayedDiamonds + a.enemiesKilledDiamonds + a.trafficVehicleDestroyedDiamonds +
                     a.topSpeedMaintainedDiamonds);
    // The bike's multiplier on the sum in single precision, then the ad's.
    const float withAbility = run.abilityDiamondMultiplier * float(a.sum);
    a.totalDiamonds = truncate_saturated(double(withAbility * run.rewardedAdDiamondMultiplier));
    return a;
}

} // namespace hl
