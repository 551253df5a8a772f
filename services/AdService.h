#pragma once
#include <string>

namespace hl {

// How a shown video ended, as the ad service reports it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* showResultName(ShowResult r);
// "Failed", "Skipped" or "Finished"; false for any other word.
bool parseShowResult(const std::string& word, ShowResult& out);

// What the ad service calls back, on the main thread.
class AdServiceListener {
public:
    virtual ~AdServiceListener() = default;
    virtual void OnUnityAdsReady(const std::string& placementId) = 0;
    virtual void OnUnityAdsDidError(const std::string& message) = 0;
    virtual void OnUnityAdsDidStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// The platform's advertising service: placements that load, report readiness and show a video.
// Each shown video ends in exactly one finished callback. A real ad SDK goes behind this.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual void setListener(AdServiceListener* listener) = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void load(const std::string& placementId) = 0;
    virtual void show(const std::string& placementId) = 0;
    // The network the analytics events name.
    virtual const char* network() const = 0;
};

} // namespace hl
