#pragma once
#include "services/AdService.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace hl {

// How one placement of the local ad service behaves.
struct LocalPlacement {
    bool ready = false;
    ShowResult result = ShowResult::Finished; // what a video that plays to its end reports
    float duration = 3;                        // seconds of the video
};

// The local ad service's placements by name; a placement not listed is never ready.
struct LocalAdConfig {
    std::map<std::string, LocalPlacement> placements;
};

// The placements the game shows; the only names the configuration and the script accept.
bool isKnownPlacement(const std::string& name);
const char* knownPlacementList(); // "DoubleDiamonds, DailyReward1, ..."

// Reads `{"ReviveMe": {"ready": true, "result": "Finished", "duration": 2}, ...}` through the capped
// JSON reader. False with every problem, naming the file and field, in `error`.
bool readLocalAdConfig(const std::filesystem::path& file, LocalAdConfig& out, std::string& error);

// Our stand-in for the platform's ad service: placements configured per name, a full-screen house
// ad shown by the presenter the scene provides, and the result reported when it closes. A failing
// placement reports Failed without showing anything.
class LocalAdService : public AdService {
public:
    static constexpr float kMaxDuration = 120;

    // Shows the video panel for `placement`; the panel calls videoEnded when it closes.
    std::function<void(const std::string& placement, float duration)> presenter;

    void configure(const LocalAdConfig& config);
    // The script's `ad ready|unready` and `ad result`: a placement that becomes ready says so.
    void setReady(const std::string& placement, bool ready);
    void setResult(const std::string& placement, ShowResult result);
    const LocalPlacement* placement(const std::string& name) const;

    void initialize(const std::string& gameId, bool testMode) override;
    void setListener(AdServiceListener* listener) override { listener_ = listener; }
    bool isReady(const std::string& placementId) const override;
    void load(const std::string& placementId) override;
    void show(const std::string& placementId) override;
    const char* network() const override { return "unity"; }

    // The panel closed: `finished` when it played to its end, else the close button skipped it.
    void videoEnded(const std::string& placementId, bool finished);
    bool initialised() const { return initialised_; }

private:
    LocalAdConfig config_;
    AdServiceListener* listener_ = nullptr;
    bool initialised_ = false;
    std::string showing_;
};

} // namespace hl
