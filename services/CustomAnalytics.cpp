#include "services/CustomAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Prefs.h"
#include "services/Settings.h"


namespace hl {

namespace {
CustomAnalytics* instance = nullptr;
}

const char* CustomAnalytics::kFileName = "analytics.jsonl";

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

CustomAnalytics* CustomAnalytics::Instance() { return instance; }
void CustomAnalytics::awake() { instance = this; }
void CustomAnalytics::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CustomAnalytics::record(Json event) {
    if (eventsHeld_) return;
    event["session"] = Settings::session();
    event["time"] = Time::unscaledTime();
    std::string line = event.dump();
    Log::info("analytics %s", line.c_str());
    // Lines that could not be written wait for the next event, within a bound.
    if (pending.size() >= kMaxPendingLines) pending.erase(pending.begin());
    pending.push_back(line + '\n');
    std::string text;
    for (const std::string& l : pending) text += l;
    auto path = Application::persistentDataPath() / kFileName;
    WriteFailure failure;
    if (!appendFileAtomic(path, text, kMaxFileBytes, &failure)) {
        Log::warning("analytics: %zu lines kept in memory until the log can be written", pending.size());
        return;
    }
    pending.clear();
}

void CustomAnalytics::screenVisitEvent(const std::string& screen) {
    record(Json{{"event", "screen_visit"}, {"screen", screen}});
}

void CustomAnalytics::customEvent(const std::string& name, const Json& parameters) {
    record(Json{{"event", "custom"}, {"name", name}, {"parameters", parameters}});
}

void CustomAnalytics::levelEvent(int level, LevelStatus status) {
    static const char* names[] = {"level_start", "level_fail", "level_complete"};
    record(Json{{"event", names[int(status)]}, {"level", level}});
}

void CustomAnalytics::CustomAnalyticsLog(const std::string& message) const {
    if (debug) Log::info("%s", message.c_str());
}

// The telemetry posts come with the HTTP service; until then each routine records its form.
Routine CustomAnalytics::LevelEvent(int level, LevelStatus levelStatus) {
    CustomAnalyticsLog("Level Event: " + std::to_string(level) + ", " + levelStatusName(levelStatus));
    levelEvent(level, levelStatus);
    record(Json{{"event", "telemetry_level"}, {"lvl", level}, {"status", int(levelStatus)}});
    co_return;
}

// The run summary: the form's fields are text, numbers as the run left them.
Routine CustomAnalytics::GameoverEvent(const RunResult& run, int totalDiamonds) {
    record(Json{{"event", "telemetry_run"},
                {"action", 1},
                {"ses", Settings::session()},
                {"dis", std::to_string(run.distanceTravelled)},
                {"h", std::to_string(run.healthLeft)},
                {"f", std::to_string(run.fuelLeft)},
                {"he", std::to_string(run.gunHeat)},
                {"b", std::to_string(run.hoverBikeId)},
                {"di", std::to_string(run.diamondsCollected)},
                {"tdi", std::to_string(totalDiamonds)},
                {"td", std::to_string(run.trafficVehicleDestroyed)},
                {"ed", std::to_string(run.enemiesKilled)},
                {"am", std::to_string(run.rewardedAdDiamondMultiplier)},
                {"lvl", run.level},
                {"ph", run.powerupHacktivistTimesUsed},
                {"ps", run.powerupShieldTimesUsed},
                {"pt", run.powerupTimeTravelTimesUsed},
                {"psh", run.powerupShockwaveTimesUsed},
                {"pm", run.powerupMissileTimesUsed},
                {"tp", std::to_string(run.timePlayed)}});
    co_return;
}

Routine CustomAnalytics::PowerupPurchaseEvent(int perH, int perS, int perT, int perSh, int perM) {
    record(Json{{"event", "telemetry_powerup"},
                {"action", 0},
                {"perH", perH},
                {"perS", perS},
                {"perT", perT},
                {"perSh", perSh},
                {"perM", perM}});
    co_return;
}

} // namespace hl
