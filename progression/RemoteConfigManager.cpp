/*
 * Applies a JSON configuration to the level definitions, first from the cached copy, then from the
 * configured source. startUp() runs once and either starts a fetch or reads a file; update() polls
 * the fetch, writes its body to the cache and applies it. Each successful path stores the document
 * in config_ and then calls ApplyRemoteSettings, which walks the levels through the two callbacks,
 * so those must be set before start-up. Failures go through fail() before config_ is touched.
 */
#include "progression/RemoteConfigManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

#include <string_view>

namespace hl {

namespace {

// The manager the dump shows: the last one woken, until it goes.
const RemoteConfigManager* g_shown = nullptr;

// substr stops at the end of `s`, so a text shorter than the prefix simply compares unequal.
bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// "scheme://" at the front: a URL rather than a file.
bool looks_like_url(std::string_view s) {
    const size_t at = s.find("://");
    if (at == std::string_view::npos || at == 0) return false;
    for (char c : s.substr(0, at))
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return false;
    return true;
}

} // namespace

const char* configOriginName(ConfigOrigin o) {
    switch (o) {
    case ConfigOrigin::Default:
        return "Default";
    case ConfigOrigin::Cached:
        return "Cached";
    case ConfigOrigin::Remote:
        return "Remote";
    }
    return "";
}

std::filesystem::path RemoteConfigManager::cachePath() { return Application::persistentDataPath() / kCacheFile; }

void RemoteConfigManager::awake() {
    g_shown = this;
    // The callback captures nothing and looks up g_shown at each dump, so it may stay registered
    // after the manager is gone.
    DumpRegistry::add("remoteConfig", [](Json& s) {
        const RemoteConfigManager* m = g_shown;
        if (!m) return;
        s["source"] = m->source;
        s["origin"] = configOriginName(m->lastOrigin);
        s["completions"] = m->completions;
        s["fetching"] = m->fetching();
        s["lastError"] = m->lastError;
    });
}

void RemoteConfigManager::start() { startUp(); }

void RemoteConfigManager::onDestroy() {
    fetch_.reset(); // stops a fetch still running
    // A manager woken later may have taken the slot, and it must stay shown.
    if (g_shown == this) g_shown = nullptr;
}

void RemoteConfigManager::fail(const std::string& what) {
    lastError = what;
    Log::warning("remote config: %s; the levels stay as they are", what.c_str());
}

void RemoteConfigManager::startUp() {
    if (startedUp_) return;
    startedUp_ = true;
    applyCache();
    // With no source the cached configuration has still been applied.
    if (source.empty()) return;
    // Tested before looks_like_url, which also matches https and would send it to the refusal.
    if (starts_with(source, "https://")) {
        fetch_ = std::make_unique<RemoteConfigFetch>(source, caFile, limits);
    } else if (looks_like_url(source)) {
        fail("only https:// addresses are fetched, not " + source);
    } else {
        applyFile(source);
    }
}

void RemoteConfigManager::applyCache() {
    const std::filesystem::path path = cachePath();
    Json doc;
    std::string error;
    switch (readConfigDocument(path, limits, doc, error)) {
    case ReadStatus::Ok:
        break;
    // Having no cache yet is normal, so it is not reported.
    case ReadStatus::Missing:
        return;
    case ReadStatus::Failed:
        // Kept for a look, like a damaged save; the next fetch writes a fresh one.
        keepFileAside(path);
        fail("the cached configuration is damaged and was kept aside: " + error);
        return;
    }
    config_ = std::move(doc);
    ApplyRemoteSettings({ConfigOrigin::Cached});
}

// Leaves the cache file alone, so it still holds the last fetched document.
void RemoteConfigManager::applyFile(const std::string& path) {
    Json doc;
    std::string error;
    if (readConfigDocument(path, limits, doc, error) != ReadStatus::Ok) {
        fail("cannot read " + path + ": " + error);
        return;
    }
    config_ = std::move(doc);
    ApplyRemoteSettings({ConfigOrigin::Cached});
}

void RemoteConfigManager::update() {
    if (!fetch_ || !fetch_->ready()) return;
    RemoteConfigFetchResult r = fetch_->take();
    // The result owns its document and body, so the fetch can go. Clearing it makes fetching()
    // false and keeps later updates from taking again.
    fetch_.reset();
    if (!r.ok) {
        fail("fetching " + source + " failed: " + r.error);
        return;
    }
    std::string error;
    // A failed cache write costs only the next start's copy; the fetched configuration is applied
    // all the same.
    if (!writeFileAtomic(cachePath(), r.body, &error)) Log::warning("remote config: not cached: %s", error.c_str());
    config_ = std::move(r.document);
    ApplyRemoteSettings({ConfigOrigin::Remote});
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse& response) {
    if (response.origin != ConfigOrigin::Cached && response.origin != ConfigOrigin::Remote) return;
    lastOrigin = response.origin;
    ++completions;
    loadLevelData();
}

void RemoteConfigManager::loadLevelData() {
    // Calling an empty std::function would throw.
    if (!levelCount || !applyLevel) {
        Log::error("remote config: no level definitions to apply the configuration to");
        return;
    }
    applyLevelConfig(config_, levelCount(), applyLevel);
}

void applyLevelConfig(const Json& config, int levelCount, const LevelApplier& applyLevel) {
    for (int i = 0; i < levelCount; ++i) {
        // Keys count from 1 and indexes from 0: index 0 reads "level1", and with a levelCount of 3
        // a "level4" is not looked at.
        const std::string key = "level" + std::to_string(i + 1);
        auto it = config.find(key);
        if (it == config.end()) continue; // an absent key changes nothing
        if (!it->is_object()) {
            // A value that is not a level object stops the pass here; the levels before it keep
            // their new values.
            Log::error("remote config: %s is not an object of level fields; %s and the levels after it are "
                       "left as they are",
                       key.c_str(), key.c_str());
            return;
        }
        std::string refused;
        // Unlike a value that is not an object, a refused level does not stop the ones after it.
        if (!applyLevel(i, *it, refused))
            Log::warning("remote config: %s refused: %s; that level stays as it was", key.c_str(), refused.c_str());
    }
}

} // namespace hl
