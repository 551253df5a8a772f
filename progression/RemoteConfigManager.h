#pragma once
#include "engine/core/Component.h"
#include "engine/core/Dump.h"
#include "progression/RemoteConfigFetch.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace hl {

// Where an applied configuration came from.
enum class ConfigOrigin : int32_t { Default = 0, Cached = 1, Remote = 2 };
const char* configOriginName(ConfigOrigin o);

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
};

// Applies one level's object of a configuration (false, with the reason, when a field is refused).
using LevelApplier = std::function<bool(int index, const Json& value, std::string& refused)>;
// Applies each "levelN" object of `config` to level N - 1, in order, for the first `levelCount`
// levels; a value that is not an object stops the pass there. Each refusal goes to the log.
void applyLevelConfig(const Json& config, int levelCount, const LevelApplier& applyLevel);

// Rewrites the level definitions from one JSON document {"level1": {...}, ...} without a new build.
// At start-up the copy cached from the last fetch is applied first (origin Cached), then a fresh
// fetch over HTTPS applies again (origin Remote) and replaces the cache. A source that is a file
// instead of a URL answers the start-up fetch with its contents as Cached, without the network.
// Whatever goes wrong leaves the levels as they were, with one line in the log.
class RemoteConfigManager : public Component {
public:
    static constexpr const char* kCacheFile = "remote-config.json";

    // Authored (assets/config.json), or --remote-config.
    std::string source;               // https:// URL, a file, or empty: nothing is fetched
    std::string caFile;               // a certificate bundle to trust instead of the system's
    RemoteConfigFetchLimits limits;

    // The level definitions, reached through the scene assembly: how many there are, and one
    // level's object to apply (false, with the reason, when a field is refused).
    std::function<int()> levelCount;
    LevelApplier applyLevel;

    // What happened, for the dump and the tests.
    ConfigOrigin lastOrigin = ConfigOrigin::Default;
    int completions = 0;  // configurations applied
    std::string lastError;

    static std::filesystem::path cachePath();

    void awake() override;
    void start() override;
    // Moves the fetch on and applies it once it has finished.
    void update() override;
    void onDestroy() override;

    // The cache, then the source; once (start() does it if nobody did before).
    void startUp();
    void ApplyRemoteSettings(const ConfigResponse& response);
    void loadLevelData();
    void LoadConfigData() { loadLevelData(); }
    bool fetching() const { return bool(fetch_); }
    // Blocks until the fetch in flight has ended; the next update() then applies or refuses it.
    void waitForFetch() {
        if (fetch_) fetch_->wait();
    }

private:
    void applyCache();
    void applyFile(const std::string& path);
    void fail(const std::string& what);

    bool startedUp_ = false;
    Json config_ = Json::object();
    std::unique_ptr<RemoteConfigFetch> fetch_;
};

} // namespace hl
