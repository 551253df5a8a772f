/*
 * Plays the part of an ad network from a table of placements. readLocalAdConfig reads the table
 * from JSON and configure installs it; initialize must also run, since isReady answers false
 * before it. show hands the video to presenter and keeps its name in showing_, and the panel must
 * call videoEnded to free the service for the next one. The listener hears the outcome through
 * OnUnityAdsDidFinish, failures included.
 */
#include "services/LocalAdService.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace hl {

namespace {
// The same names are spelled out in knownPlacementList for messages; change both together.
constexpr const char* kPlacements[] = {"DoubleDiamonds", "DailyReward1", "DailyReward2", "DailyReward3",
                                       "DailyReward4",   "DailyReward5", "ReviveMe",     "freeUpgrade",
                                       "video"};
constexpr JsonLimits kAdConfigLimits{64u << 10, 8, 256};
} // namespace

bool isKnownPlacement(const std::string& name) {
    for (const char* p : kPlacements)
        if (name == p) return true;
    return false;
}

const char* knownPlacementList() {
    return "DoubleDiamonds, DailyReward1, DailyReward2, DailyReward3, DailyReward4, DailyReward5, ReviveMe, "
           "freeUpgrade, video";
}

// Fills a local config and moves it to out only when there were no problems, so a refused file
// leaves out as it was. Checking goes on after a bad entry, so error can name several problems at
// once.
bool readLocalAdConfig(const std::filesystem::path& file, LocalAdConfig& out, std::string& error) {
    JsonProblems problems(file.string());
    Json root;
    LocalAdConfig config;
    if (readJsonObject(file, root, problems, kAdConfigLimits)) {
        for (const auto& [name, value] : root.items()) {
            if (!isKnownPlacement(name)) {
                problems.add(name, std::string("is not a placement (one of ") + knownPlacementList() + ")");
                continue;
            }
            if (!value.is_object()) {
                problems.add(name, "is not an object");
                continue;
            }
            JsonFields fields(&value, problems, name);
            LocalPlacement p;
            fields.read("ready", p.ready);
            std::string result = showResultName(p.result);
            if (fields.read("result", result, Need::Optional, json_rule::oneOf({"Finished", "Skipped", "Failed"})))
                parseShowResult(result, p.result);
            // Both ends are allowed: 120 passes, 121 is refused, and so is NaN, which fails d >=
            // 0.
            fields.read("duration", p.duration, Need::Optional, [](float d) {
                return d >= 0 && d <= LocalAdService::kMaxDuration ? std::string()
                                                   : "must be from 0 to " + std::to_string(int(LocalAdService::kMaxDuration)) + " s";
            });
            // Unknown fields are ignored, but said: a misspelt one would otherwise change nothing unseen.
            for (const auto& [key, unused] : value.items())
                if (key != "ready" && key != "result" && key != "duration")
                    Log::warning("ads: %s: %s.%s is not a placement field (ready, result, duration); it is ignored",
                                 file.c_str(), name.c_str(), key.c_str());
            config.placements[name] = p;
        }
    }
    if (!problems.empty()) {
        error.clear();
        for (const std::string& line : problems.lines()) error += (error.empty() ? "" : "; ") + line;
        return false;
    }
    out = std::move(config);
    return true;
}

// Replaces the whole table, changes by setReady and setResult included, and announces nothing. Do
// not call it from OnUnityAdsReady or OnUnityAdsDidStart: initialize is then walking the table, or
// show holds a pointer into it.
void LocalAdService::configure(const LocalAdConfig& config) { config_ = config; }

const LocalPlacement* LocalAdService::placement(const std::string& name) const {
    auto it = config_.placements.find(name);
    return it == config_.placements.end() ? nullptr : &it->second;
}

// Placements that are ready at start-up say so, as a real service does once it has loaded them.
void LocalAdService::initialize(const std::string&, bool) {
    // Set first, so that a listener asking isReady inside the callback gets the right answer.
    initialised_ = true;
    for (const auto& [name, p] : config_.placements)
        if (p.ready && listener_) listener_->OnUnityAdsReady(name);
}

void LocalAdService::setReady(const std::string& name, bool ready) {
    LocalPlacement& p = config_.placements[name];
    // Taken before p.ready changes, so only a step from unready to ready is announced. Before
    // initialize nothing is said here, because that call announces it.
    const bool became = ready && !p.ready;
    p.ready = ready;
    if (became && initialised_ && listener_) listener_->OnUnityAdsReady(name);
}

void LocalAdService::setResult(const std::string& name, ShowResult result) { config_.placements[name].result = result; }

bool LocalAdService::isReady(const std::string& placementId) const {
    const LocalPlacement* p = placement(placementId);
    return initialised_ && p && p->ready;
}

// Loading changes nothing here: a placement is as ready as it is configured.
void LocalAdService::load(const std::string&) {}

void LocalAdService::show(const std::string& placementId) {
    const LocalPlacement* p = placement(placementId);
    // isReady comes first because it proves p is not null. A show during another video fails
    // without touching showing_, so the running video can still end normally.
    const bool fails = !isReady(placementId) || p->result == ShowResult::Failed || !showing_.empty();
    if (fails || !presenter) {
        if (!fails) Log::warning("ads: no video panel to show %s", placementId.c_str());
        if (listener_) listener_->OnUnityAdsDidFinish(placementId, ShowResult::Failed);
        return;
    }
    // Set before the calls below, so a presenter that ends the video at once still matches.
    showing_ = placementId;
    if (listener_) listener_->OnUnityAdsDidStart(placementId);
    presenter(placementId, p->duration);
}

void LocalAdService::videoEnded(const std::string& placementId, bool finished) {
    if (placementId != showing_) return; // one end per shown video
    // Cleared before the report, so the listener can start another video from within it.
    showing_.clear();
    const LocalPlacement* p = placement(placementId);
    // Closing early gives Skipped whatever is configured; a video played out gives the result
    // configured at that moment, so setResult still counts during playback.
    const ShowResult result = !finished ? ShowResult::Skipped : p ? p->result : ShowResult::Finished;
    if (listener_) listener_->OnUnityAdsDidFinish(placementId, result);
}

} // namespace hl
