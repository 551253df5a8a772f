#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "run/RunOwner.h"
#include "world/Levels.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

enum class LevelState : int32_t { None = 0, Start = 1, End = 2, Fail = 3 };
const char* levelStateName(LevelState s);

// The numbered levels besides the endless ride (level 0). At run start the selected level's record
// is copied into the live counters below; the parts that witness the events count them down (only
// while countsObjectives()), the HUD completes the level when none is open, and the timer fails it.
// A first completion unlocks the next level and marks the reward to be paid; both reach the save
// with the run's results.
class LevelManager : public Component, public GlobalInstance<LevelManager, "LevelManager"> {
public:
    static constexpr const char* kRanOutOfTime = "RAN OUT OF TIME";
    static constexpr const char* kLevelComplete = "LEVEL COMPLETE";

    // Authored: every level in order (assets/levels.json, then the remote configuration).
    std::vector<Levels> levels;

    // The current level.
    LevelState levelState = LevelState::None;
    int currentLevel = 0; // 0 = endless ride
    bool levelConcluded = false;
    bool giveLevelReward = false; // this completion is the first: the results pay `reward`
    int reward = 0;

    // Live objective counters of the run, in the record's order.
    std::string instruction;
    int collectDiamonds = 0;
    int destroyTraffic = 0;
    int destroyHTV = 0;
    int destroyLTV = 0;
    float travelDistance = 0;
    float time = 0;
    float maintainTopSpeedTime = 0;
    int collectFuelCan = 0;
    int collectHealthPack = 0;
    int destroySentient = 0;
    int hackOnSentient = 0;
    int hackOnMine = 0;
    int shield = 0;
    int travelTime = 0;
    int destroyTrafficByShockwave = 0;
    int destroySentientByShockwave = 0;
    int destroySentientByMissile = 0;
    int startingWantedLevel = 1;

    // The run's owner, handed over by game/ or looked up: the timer runs while the bike rides.
    Ref<RunOwner> run;
    // Connected by the scene assembly (the ride and the screens sit above the world).
    std::function<void(const char* reason)> stopRun; // the level's end stops the bike with this title
    std::function<void(int level, const std::string& instruction)> levelSelected; // the HUD's label
    std::function<void()> openPowerupUnlocked;       // the powerup-unlocked pop-up

    void awake() override;
    void onDestroy() override;
    // The timer, while a run is on.
    void update() override;

    // Selects a level (0 = endless ride). A level that is not unlocked yet, or that has no record,
    // leaves everything as it was.
    void setLevel(int levelNo);
    // A revived run goes on with a full time limit; the objectives keep their progress.
    void continueLevel();
    void levelOver();
    void levelComplete();
    // What the results pay for the level: its reward on its first completion, else 0.
    int rewardDue() const { return levelState == LevelState::End && giveLevelReward ? reward : 0; }
    // Every objective counter is at or below 0.
    bool isLevelCompleted() const;
    // Unlocks at most one powerup that the next level needs; true when one was unlocked.
    bool unlockPowerupForNextLevel();
    void showPowerupUnlockPopup();

    // Whether the parts that witness events may count objectives down now.
    bool countsObjectives() const { return currentLevel > 0 && !levelConcluded; }
    // One event towards an objective: counted only while objectives count and the counter is open.
    void countDown(int LevelManager::*counter) {
        if (countsObjectives() && this->*counter > 0) --(this->*counter);
    }
    // The number of level records, and whether level n has one.
    int levelCount() const { return int(levels.size()); }
    bool hasLevel(int n) const { return n >= 1 && n <= levelCount(); }

private:
    bool riding() { return runRiding(RunOwner::find(run, scene())); }
    void endRun(const char* reason);
};

} // namespace hl
