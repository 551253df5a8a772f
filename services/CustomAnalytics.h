#pragma once
#include "engine/core/Component.h"
#include "engine/core/Dump.h"
#include "services/RunResult.h"

#include <string>
#include <vector>

namespace hl {

enum class LevelStatus { Start = 0, Fail = 1, Complete = 2 };
const char* levelStatusName(LevelStatus s);

// The analytics events of the game and the makers' telemetry. Until the real services are wired
// in, every event is one log line and one JSON object appended to "analytics.jsonl" in the data
// folder, so runs can be checked afterwards. The event functions work without a live instance.
class CustomAnalytics : public Component {
public:
    bool debug = false; // authored: CustomAnalyticsLog writes to the log

    static CustomAnalytics* Instance();
    void awake() override;
    void onDestroy() override;

    // Standard and custom events of the analytics service.
    static void screenVisitEvent(const std::string& screen);
    static void customEvent(const std::string& name, const Json& parameters);
    static void levelEvent(int level, LevelStatus status);

    // Telemetry routines; the caller runs them on one of its own components.
    Routine LevelEvent(int level, LevelStatus levelStatus);
    Routine GameoverEvent(const RunResult& run, int totalDiamonds);
    Routine PowerupPurchaseEvent(int perH, int perS, int perT, int perSh, int perM);
    void CustomAnalyticsLog(const std::string& message) const;

    // Appends one event object (with the session and the game time added) to the events file. A
    // line that cannot be written waits in memory and goes with the next event; the file never
    // holds half a line, and past its limit it rolls over to "analytics.jsonl.1".
    static void record(Json event);
    static const char* kFileName; // "analytics.jsonl"
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxPendingLines = 256;
    // While held (a demo run), events are dropped: a demo is nobody's play.
    static void holdEvents(bool hold) { eventsHeld_ = hold; }

private:
    static inline std::vector<std::string> pending;
    static inline bool eventsHeld_ = false;
};

} // namespace hl
