#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "run/RunAward.h"
#include "run/RunCounters.h"
#include "services/RunResult.h"

namespace hl {

class InGameData;
class SaveSerial;

// Where the game stands with respect to a run. Riding is the one test by which every part of a
// run knows the bike is under control; down is the half second between its fall and the revive
// offer or the results, while the road, the guns and the bullets still move; halted (paused,
// waiting on the revive offer or on the results) nothing of the run advances; in the menus the
// garage is on show.
enum class RunPhase { Menus, Riding, Down, Halted };

// How a run ended, as game/ reads it from the level and the camera.
struct RunEnding {
    int levelReward = 0;       // a level's first completion pays this
    float secondsRidden = 0;   // since the run's start, towards the hours played
};

// The run's owner, one per scene: the world, the ride and the screens ask it where the run stands
// and tell it when that changes. Built and handed to its users in game/.
class RunOwner : public Component {
public:
    RunPhase phase() const;
    // The bike is ridden.
    bool riding() const { return phase() == RunPhase::Riding; }
    // The run moves: riding, or down before the offer or the results.
    bool running() const { return onRoad_ == RunPhase::Riding; }
    bool inMenus() const { return onRoad_ == RunPhase::Menus; }
    // The bike is down, whatever the screen shows.
    bool bikeDown() const { return down_; }

    // The screens' side: the menus, the road (riding or down, as the bike is) or halted.
    void setPhase(RunPhase p);
    // The bike's side: it fell, or it rides again after a start or a revive.
    void setBikeDown(bool down) { down_ = down; }

    // What the run counts for its results.
    RunCounters counters;
    // The data store and the save, handed over by game/ or looked up.
    Ref<InGameData> store;
    Ref<SaveSerial> saves;

    // Free uses of each ability this run: the level's gift (set with the level, none in the endless
    // ride) and the bike's charges (loaded at run start).
    PerAbility<int> gifts, charges;
    // The level selected: whether one runs (its gift pays first) and what it gives.
    void setLevelGifts(bool inLevel, const PerAbility<int>& given) {
        inLevel_ = inLevel;
        gifts = given;
    }
    // The uses of `a` left from the gift, the charges and the stock (RunPayment.cpp).
    int usesLeft(Ability a);
    // One use of `a`, paid from the level's gift in a level, then the bike's charges, then the
    // stock (only once the shop has unlocked the powerup), and counted; false when nothing could pay.
    bool pay(Ability a);

    // A run starts: it has performed no head start yet.
    void runStarting() { headStartPerformed_ = false; }
    // The head start jumped the bike ahead: its jump is taken off the distance the run pays.
    void headStartPerformed() { headStartPerformed_ = true; }
    // The run's end (RunFinish.cpp): the award reckoned and paid, the run counted, its minutes
    // towards the free upgrade, its metres towards the powerup unlocks, the lifetime statistics,
    // all through the data store, then one save.
    void finish(const RunResult& run, const RunEnding& ending);
    const RunAward& award() const { return award_; }
    // The last finish unlocked a powerup: the results open its pop-up.
    bool powerupUnlocked() const { return powerupUnlocked_; }
    // The free upgrade a video paid for with no upgrade pop-up open: the pending offer's stat
    // rises one level, once, and the record is saved.
    void grantFreeUpgrade();

    // The scene's owner through `kept`, looked up again when it is missing (once logged when the
    // scene has none: then nothing of a run moves).
    static RunOwner* find(Ref<RunOwner>& kept, const Scene& scene);

private:
    RunPhase onRoad_ = RunPhase::Menus; // Menus, Riding or Halted
    bool down_ = false;
    bool headStartPerformed_ = false;
    bool inLevel_ = false;
    int stockLeft(Ability a);
    bool powerupUnlocked_ = false;
    RunAward award_;
    InGameData* dataStore();
    void save();
};

// The questions of a component that may have no owner: with none, no run is on.
inline bool runRiding(const RunOwner* run) { return run && run->riding(); }
inline bool runRunning(const RunOwner* run) { return run && run->running(); }
inline bool runInMenus(const RunOwner* run) { return !run || run->inMenus(); }

} // namespace hl
