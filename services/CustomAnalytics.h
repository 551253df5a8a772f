#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "engine/core/Dump.h"
#include "services/AnalyticsUserId.h"
#include "services/RunResult.h"
#include "services/TelemetryForms.h"
#include "services/TelemetryPoster.h"

#include <string>
#include <vector>

namespace hl {

// The analytics events of the game and the makers' telemetry. Every event is one log line and one
// JSON object appended to "analytics.jsonl" in the data folder, the local record of a game; the
// telemetry routines also post their form over HTTPS to the configured endpoint (TelemetryPoster).
// The event functions work without a live instance.
class CustomAnalytics : public Component, public GlobalInstance<CustomAnalytics, "CustomAnalytics"> {
public:
    bool debug = false; // authored: CustomAnalyticsLog writes to the log
    // The endpoint: its base address (assets/config.json or --telemetry-url), the certificates.
    TelemetryPoster telemetry;

    void awake() override;
    // Moves the posts in flight on.
    void update() override;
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

    // The anonymous user id the forms carry, made on the first post.
    const std::string& userId();

private:
    // Records the form just built (without the user id) and posts it when posting; the id to wait on.
    HttpsRequests::Id send(const char* event, const char* path, bool posting);
    static bool postDone(void* id);

    AnalyticsUserId userId_;
    UrlEncodedForm form_;
    static inline std::vector<std::string> pending;
    static inline bool eventsHeld_ = false;
};

} // namespace hl
