#pragma once
#include "engine/core/Dump.h"
#include "engine/core/FileRead.h"
#include "engine/core/JsonLimits.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace hl {

// What one fetch of the configuration document gave.
struct RemoteConfigFetchResult {
    bool ok = false;
    Json document;     // the parsed JSON object when ok
    std::string body;  // its text, for the cache
    std::string error; // what went wrong otherwise
};

// Limits of one fetch.
struct RemoteConfigFetchLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    long maxRedirects = 3;
    size_t maxBodyBytes = 1 << 20;
};

// A configuration document from any source (the download, its cache, a file) is read under the same
// limits: no larger than a download may be, nested no deeper than a level's fields need, and a
// JSON object. False with the reason, `out` untouched, otherwise.
JsonLimits configDocumentLimits(const RemoteConfigFetchLimits& limits);
bool parseConfigDocument(std::string_view text, const std::string& name, const RemoteConfigFetchLimits& limits,
                         Json& out, std::string& error);
ReadStatus readConfigDocument(const std::filesystem::path& path, const RemoteConfigFetchLimits& limits, Json& out,
                              std::string& error);

// Fetches one JSON document over HTTPS on a thread of its own, so that no frame waits on the
// network: certificates are verified, only https is spoken (redirects included), redirects are
// limited and the body is capped; the answer is parsed there too. The main thread polls ready() and
// takes the result once. Nothing here logs: the log belongs to the main thread.
class RemoteConfigFetch {
public:
    // `caFile`, when not empty, is the certificate bundle to trust instead of the system's.
    RemoteConfigFetch(std::string url, std::string caFile = {}, RemoteConfigFetchLimits limits = {});
    // Stops a fetch still running and waits for its thread.
    ~RemoteConfigFetch();
    RemoteConfigFetch(const RemoteConfigFetch&) = delete;
    RemoteConfigFetch& operator=(const RemoteConfigFetch&) = delete;

    bool ready() const { return done_.load(std::memory_order_acquire); }
    // Blocks until the fetch has ended by itself (answered, failed or timed out): for tools and
    // tests that must not guess how long the network takes.
    void wait();
    // The result, once ready(); later calls give an empty result.
    RemoteConfigFetchResult take();

private:
    void run();

    std::string url_;
    std::string caFile_;
    RemoteConfigFetchLimits limits_;
    RemoteConfigFetchResult result_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

} // namespace hl
