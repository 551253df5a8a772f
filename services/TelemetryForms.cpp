#include "services/TelemetryForms.h"

#include <cmath>

namespace hl {

const char* levelStatusName(LevelStatus s) {
    switch (s) {
    case LevelStatus::Start:
        return "Start";
    case LevelStatus::Fail:
        return "Fail";
    case LevelStatus::Complete:
        return "Complete";
    }
    return "";
}

namespace {
// A bike that went below empty reports empty; a value that is not a number reports empty too.
float not_below_zero(float v) { return v > 0 ? v : 0; }
// The run's duration as the results show it (rounded to whole milliseconds), in whole seconds,
// truncated; nothing below 0 and nothing past what an int holds.
long whole_seconds(float seconds) {
    if (!(seconds > 0)) return 0;
    if (seconds >= 2147483647.0f) return 2147483647L;
    return long(std::llround(double(seconds) * 1000.0) / 1000);
}
} // namespace

namespace TelemetryForms {

void levelEvent(const std::string& user, int level, LevelStatus status, UrlEncodedForm& out) {
    out.clear();
    out.add("u", user);
    out.add("lvl", long(level));
    out.add("status", long(status));
}

void runSummary(const std::string& user, int session, const RunResult& run, int totalDiamonds, UrlEncodedForm& out) {
    out.clear();
    out.add("u", user);
    out.add("action", 1L);
    out.add("ses", long(session));
    out.add("dis", long(run.distanceTravelled > 0 ? run.distanceTravelled : 0));
    out.addDecimal("h", not_below_zero(run.healthLeft));
    out.addDecimal("f", not_below_zero(run.fuelLeft));
    out.add("he", long(run.enemyStage));
    out.add("b", run.hoverBikeName);
    out.add("di", long(run.diamondsCollected));
    out.add("tdi", long(totalDiamonds));
    out.add("td", long(run.trafficVehicleDestroyed));
    out.add("ed", long(run.enemiesKilled));
    out.addDecimal("am", run.rewardedAdDiamondMultiplier);
    out.add("lvl", long(run.level));
    out.add("ph", long(run.powerupHacktivistTimesUsed));
    out.add("ps", long(run.powerupShieldTimesUsed));
    out.add("pt", long(run.powerupTimeTravelTimesUsed));
    out.add("psh", long(run.powerupShockwaveTimesUsed));
    out.add("pm", long(run.powerupMissileTimesUsed));
    out.add("tp", whole_seconds(run.timePlayed));
}

void powerupPurchase(const std::string& user, int perH, int perS, int perT, int perSh, int perM, UrlEncodedForm& out) {
    out.clear();
    out.add("u", user);
    out.add("action", 0L);
    out.add("perH", long(perH));
    out.add("perS", long(perS));
    out.add("perT", long(perT));
    out.add("perSh", long(perSh));
    out.add("perM", long(perM));
}

} // namespace TelemetryForms

} // namespace hl
