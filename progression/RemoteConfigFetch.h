#pragma once
#include "engine/core/Dump.h"
#include "engine/core/FileRead.h"
#include "engine/core/JsonLimits.h"
#include "engine/platform/HttpsRequests.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace hl {

// What one fetch of the configuration document gave.
struct RemoteConfigFetchResult {
    bool ok = false;
    Json document;     // the parsed JSON object when ok
    std::string body;  // its text, for the cache
    std::string error; // what went wrong otherwise
};

// Limits of one fetch.
using RemoteConfigFetchLimits = HttpsLimits;

// A configuration document from any source (the download, its cache, a file) is read under the same
// limits: no larger than a download may be, nested no deeper than a level's fields need, and a
// JSON object. False with the reason, `out` untouched, otherwise.
JsonLimits configDocumentLimits(const RemoteConfigFetchLimits& limits);
bool parseConfigDocument(std::string_view text, const std::string& name, const RemoteConfigFetchLimits& limits,
                         Json& out, std::string& error);
ReadStatus readConfigDocument(const std::filesystem::path& path, const RemoteConfigFetchLimits& limits, Json& out,
                              std::string& error);

// Fetches one JSON document over the game's HTTPS requests, moved on by ready() from the frame
// loop, so no frame waits on the network. Only an answer with status 200 that is a JSON object
// within the limits counts. Nothing here logs: the manager says what happened.
class RemoteConfigFetch {
public:
    // `caFile`, when not empty, is the certificate bundle to trust instead of the system's.
    RemoteConfigFetch(std::string url, std::string caFile = {}, RemoteConfigFetchLimits limits = {});
    // A fetch still running ends with it.
    ~RemoteConfigFetch() = default;

    // Moves the fetch on; true once it has finished.
    bool ready();
    // Blocks until the fetch has ended by itself (answered, failed or timed out): for tools and
    // tests that must not guess how long the network takes.
    void wait();
    // The result, once ready(); later calls give an empty result.
    RemoteConfigFetchResult take();

private:
    HttpsRequests requests_;
    RemoteConfigFetchLimits limits_;
    HttpsRequests::Id id_ = 0;
    std::string refused_; // why the request never started
    bool taken_ = false;
};

} // namespace hl
