// The texts the results show a run's award with.
#include "ui/ResultsPopUps.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace hl {

namespace {

// Seconds rounded to whole milliseconds, as a duration keeps them.
int64_t whole_milliseconds(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    const double ms = std::round(double(seconds) * 1000.0);
    return ms > 9.2e18 ? INT64_MAX : int64_t(ms);
}

} // namespace

void formatMinutesSeconds(float seconds, char* out, size_t size) {
    const int64_t ms = whole_milliseconds(seconds);
    std::snprintf(out, size, "%dm %ds", int(ms / 60000 % 60), int(ms / 1000 % 60));
}

void formatMultipliers(float ability, float rewardedAd, char* out, size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    size_t used = 0;
    for (float m : {ability, rewardedAd}) {
        if (!(m > 1) || used >= size) continue;
        const int n = std::snprintf(out + used, size - used, "(%.1fX)", double(m));
        if (n > 0) used += size_t(n);
    }
}

} // namespace hl
