#pragma once
#include "bot/AutopilotStyle.h"
#include "bot/AutopilotTuning.h"
#include "bot/MenuPilot.h"
#include "bot/RidePilot.h"
#include "bot/RoadView.h"
#include "engine/core/Dump.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/input/BotInputSource.h"
#include "run/RunOwner.h"

#include <cstdint>
#include <array>
#include <vector>

namespace hl {

class LevelManager;
class Player;
class Scene;
class UIManager;
struct RunResult;

// A player made of code (--autopilot STYLE): it starts the run it was asked for from the menus,
// rides it in its style through the same input as a player, and keeps a record of every run it
// rode for the balance report and the soak (the dump's `autopilot` section).
class Autopilot {
public:
    struct Options {
        AutopilotStyle style = AutopilotStyle::Careful;
        int level = 0;         // 0 the endless ride
        int runs = 0;          // quit after this many runs have ended; 0 rides on
        bool errands = false;  // shops, settings, offers and revives between runs
        uint32_t seed = 1;
    };
    // What it keeps of one ended run.
    struct RunRecord {
        int level = 0;
        int bike = 0;
        bool completed = false;
        const char* reason = ""; // destroyed, fuel, time, complete or other
        float seconds = 0;        // on the road
        float topSpeed = 0;
        int distance = 0;
        int diamonds = 0;
        int kills = 0;
        int trafficDestroyed = 0;
        float sentientSeenAt = -1; // seconds into the run the first sentient showed
        float firstKillAt = -1;    // ... and the first was destroyed
        float downAt = -1;         // ... and the bike first went down
        int revives = 0;
        bool paused = false;
        bool styled = false;
        bool givenUp = false;
        std::array<int, 5> abilitiesUsed{};
    };
    static constexpr size_t kRunsKept = 512;

    Autopilot(Scene& scene, const Options& options);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Once a frame, between the devices' input and the frame itself.
    void update();
    void dump(Json& section) const;

    const std::vector<RunRecord>& runs() const { return runs_; }
    long runsEnded() const { return runsEnded_; }
    long presses() const { return hands_.presses(); }

private:
    Player* bike();
    void watch(Player& bike);
    void unwatch();
    void runEnded(const RunResult& result);
    void rideFrame(Player& bike, float dt);
    bool errandsFrame(); // true when it pressed a button instead of riding

    Scene& scene_;
    Options options_;
    AutopilotTuning tuning_;
    BotInputSource hands_;
    RoadView view_;
    RidePilot ride_;
    MenuPilot menus_;
    Ref<Player> bike_;
    Ref<LevelManager> levels_; // found in the scene when first asked for
    Ref<UIManager> ui_;
    Ref<RunOwner> run_;
    ConnectionId endedId_ = 0, startingId_ = 0, revivedId_ = 0, offeredId_ = 0, refuelId_ = 0, repairId_ = 0, diamondId_ = 0;
    bool riding_ = false;
    bool quitting_ = false;
    RunRecord current_;
    long ridePresses_ = 0;      // presses fed while on the road
    long runsEnded_ = 0, runsStarted_ = 0, abandoned_ = 0;
    bool endedSinceStart_ = false;
    long downs_ = 0, revives_ = 0;
    long refuels_ = 0, repairs_ = 0, diamonds_ = 0;
    long kills_ = 0, completed_ = 0;
    std::array<long, 5> abilitiesUsed_{};
    int killsSeen_ = 0;
    std::array<int, 5> usesSeen_{};
    std::vector<RunRecord> runs_; // the latest kRunsKept
    size_t nextRun_ = 0;          // where the next record goes once the list is full
};

} // namespace hl
