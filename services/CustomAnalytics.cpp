/*
 * Writes analytics events as JSON lines to a local file and, for the telemetry routines, can also
 * post a form. The static event functions go straight to record. A routine fills the shared form_
 * and calls send, which records the fields and starts the post, then waits until postDone says it
 * is over. update must keep running meanwhile, because it moves the posts on. Lines that could not
 * be written wait in pending, which is shared by all callers.
 */
#include "services/CustomAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Prefs.h"
#include "services/Settings.h"

namespace hl {

namespace {
const std::string kNoUser; // no id is made for forms that only go to the local record
}

const char* CustomAnalytics::kFileName = "analytics.jsonl";

void CustomAnalytics::awake() {
    registerInstance(this);
    // Looks the instance up at each dump instead of capturing this, so the entry stays valid after
    // the component is gone.
    DumpRegistry::add("telemetry", [](Json& s) {
        if (CustomAnalytics* a = CustomAnalytics::MaybeInstance()) a->telemetry.dump(s);
    });
}

void CustomAnalytics::update() { telemetry.poll(); }

void CustomAnalytics::onDestroy() {
    telemetry.cancelAll();
    unregisterInstance(this);
}

const std::string& CustomAnalytics::userId() { return userId_.get(Application::persistentDataPath()); }

bool CustomAnalytics::postDone(void* id) {
    // With no instance left the wait counts as over; otherwise a routine running on another
    // component would wait for ever on a post that onDestroy has cancelled.
    CustomAnalytics* a = CustomAnalytics::MaybeInstance();
    return !a || !a->telemetry.waiting(*static_cast<HttpsRequests::Id*>(id));
}

HttpsRequests::Id CustomAnalytics::send(const char* event, const char* path, bool posting) {
    // The user id leads every form; the local record keeps the fields after it.
    const std::string& body = form_.body();
    // The user id ends at the first '&': a body of "u=ab&x=1" is recorded as "x=1", and one
    // without '&' as an empty form.
    const size_t fields = body.find('&');
    record(Json{{"event", event}, {"form", fields == std::string::npos ? std::string() : body.substr(fields + 1)}});
    return posting ? telemetry.post(path, body) : 0;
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
    // The waiting lines go out in one append, oldest first, and are cleared only once it succeeds.
    // A failed write therefore loses nothing until 256 lines are waiting; then the oldest makes
    // room.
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
    // The status is the index, so the order must follow the values of LevelStatus.
    static const char* names[] = {"level_start", "level_fail", "level_complete"};
    record(Json{{"event", names[int(status)]}, {"level", level}});
}

void CustomAnalytics::CustomAnalyticsLog(const std::string& message) const {
    if (debug) Log::info("%s", message.c_str());
}

// Each routine ends when its post has finished; one that was not sent ends at once.
Routine CustomAnalytics::LevelEvent(int level, LevelStatus levelStatus) {
    CustomAnalyticsLog("Level Event: " + std::to_string(level) + ", " + levelStatusName(levelStatus));
    levelEvent(level, levelStatus);
    const bool posting = telemetry.sends();
    // userId() is called only when posting, since its first call may create the id file. Nothing
    // suspends between filling form_ and send, so two routines cannot mix their fields.
    TelemetryForms::levelEvent(posting ? userId() : kNoUser, level, levelStatus, form_);
    HttpsRequests::Id id = send("telemetry_level", TelemetryForms::kLevelPath, posting);
    // An id of 0 means nothing was posted. The id lives in the coroutine's frame, so the pointer
    // stays good during the wait.
    if (id != 0) co_await waitUntil(&CustomAnalytics::postDone, &id);
}

Routine CustomAnalytics::GameoverEvent(const RunResult& run, int totalDiamonds) {
    const bool posting = telemetry.sends();
    TelemetryForms::runSummary(posting ? userId() : kNoUser, Settings::session(), run, totalDiamonds, form_);
    HttpsRequests::Id id = send("telemetry_run", "", posting);
    if (id != 0) co_await waitUntil(&CustomAnalytics::postDone, &id);
}

Routine CustomAnalytics::PowerupPurchaseEvent(int perH, int perS, int perT, int perSh, int perM) {
    const bool posting = telemetry.sends();
    TelemetryForms::powerupPurchase(posting ? userId() : kNoUser, perH, perS, perT, perSh, perM, form_);
    HttpsRequests::Id id = send("telemetry_powerup", "", posting);
    if (id != 0) co_await waitUntil(&CustomAnalytics::postDone, &id);
}

} // namespace hl
