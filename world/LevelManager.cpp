/*
 * Runs one level at a time on live counters that setLevel copies from the level's record, so the
 * record stays unchanged for a later start. While riding, update counts the time down and calls
 * levelOver when it runs out; levelComplete is the other ending. Both set levelConcluded before
 * they stop the run, and that flag keeps a level from ending twice until setLevel or continueLevel
 * clears it. Gifts go to the run's owner and unlocks to the player's data, while the callbacks for
 * selection, stopping and the popup are skipped when unset.
 */
#include "world/LevelManager.h"

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "progression/InGameData.h"
#include "world/LevelsJson.h"

namespace hl {

namespace {

// Without a store it answers 1, so level 1 and the endless ride can still be selected.
int levels_unlocked() {
    InGameData* store = InGameData::Instance();
    return store ? store->playerData.levelsUnlocked : 1;
}

// The live counters as a record, for the dump and the tests.
Levels live_counters(const LevelManager& m) {
    // Two fields keep their defaults here: write_dump erases completionReward and overwrites
    // maintainTopSpeedTime with the live float.
    Levels r;
    r.instruction = m.instruction;
    r.collectDiamonds = m.collectDiamonds;
    r.destroyTraffic = m.destroyTraffic;
    r.destroyHTV = m.destroyHTV;
    r.destroyLTV = m.destroyLTV;
    r.travelDistance = m.travelDistance;
    r.time = m.time;
    r.collectFuelCan = m.collectFuelCan;
    r.collectHealthPack = m.collectHealthPack;
    r.destroySentient = m.destroySentient;
    r.hackOnSentient = m.hackOnSentient;
    r.hackOnMine = m.hackOnMine;
    r.shield = m.shield;
    r.travelTime = m.travelTime;
    r.destroyTrafficByShockwave = m.destroyTrafficByShockwave;
    r.destroySentientByShockwave = m.destroySentientByShockwave;
    r.destroySentientByMissile = m.destroySentientByMissile;
    r.startingWantedLevel = m.startingWantedLevel;
    // The gifts left are the run's.
    if (const RunOwner* run = m.run.get()) {
        r.giveHacktivist = run->gifts[Ability::Hacktivist];
        r.giveShield = run->gifts[Ability::Shield];
        r.giveTimeTravel = run->gifts[Ability::TimeTravel];
        r.giveShockwave = run->gifts[Ability::Emp];
        r.giveMissile = run->gifts[Ability::Missile];
    } else {
        r.giveHacktivist = r.giveShield = r.giveTimeTravel = r.giveShockwave = r.giveMissile = 0;
    }
    return r;
}

// The manager is looked up on each call, so the registered function holds no pointer to it and
// writes nothing when there is none.
void write_dump(Json& s) {
    LevelManager* m = LevelManager::MaybeInstance();
    if (!m) return;
    s["currentLevel"] = m->currentLevel;
    s["levelState"] = levelStateName(m->levelState);
    s["levelConcluded"] = m->levelConcluded;
    s["giveLevelReward"] = m->giveLevelReward;
    s["reward"] = m->reward;
    Json live = levelToJson(live_counters(*m));
    live.erase("completionReward"); // the live form of it is `reward`
    live["maintainTopSpeedTime"] = m->maintainTopSpeedTime; // a float while the level runs
    // The counters go in flat beside currentLevel; the untouched records follow under "levels", so
    // the two can be compared.
    for (auto& [key, v] : live.items()) s[key] = v;
    Json defs = Json::array();
    for (const Levels& l : m->levels) defs.push_back(levelToJson(l));
    s["levels"] = defs;
}

} // namespace

const char* levelStateName(LevelState s) {
    switch (s) {
    case LevelState::None:
        return "None";
    case LevelState::Start:
        return "Start";
    case LevelState::End:
        return "End";
    case LevelState::Fail:
        return "Fail";
    }
    // A value that no case handles gives an empty string, not null.
    return "";
}

void LevelManager::awake() {
    registerInstance(this);
    DumpRegistry::add("level", write_dump);
}

void LevelManager::onDestroy() {
    unregisterInstance(this);
}

void LevelManager::setLevel(int levelNo) {
    // Guards first: nothing changes for a level that cannot be played.
    if (levelNo < 0 || levelNo > levelCount()) {
        Log::warning("LevelManager: there is no level %d (levels 1 to %d)", levelNo, levelCount());
        return;
    }
    // A locked level is refused without a warning, and levelSelected is not called. With
    // levelsUnlocked at 3, level 3 passes and level 4 returns here.
    if (levels_unlocked() < levelNo) return;

    giveLevelReward = false;
    currentLevel = levelNo;
    // Lets update and both endings act again after an earlier level was concluded.
    levelConcluded = false;
    if (levelNo == 0) {
        // The endless ride: no objectives, no timer, wanted level 1.
        const Levels none{};
        levelState = LevelState::None;
        instruction.clear();
        collectDiamonds = destroyTraffic = destroyHTV = destroyLTV = 0;
        travelDistance = time = maintainTopSpeedTime = 0;
        collectFuelCan = collectHealthPack = destroySentient = hackOnSentient = hackOnMine = shield = 0;
        travelTime = destroyTrafficByShockwave = destroySentientByShockwave = destroySentientByMissile = 0;
        // The local pointer hides the member of the same name even in its own initializer, hence
        // `this->run`.
        if (RunOwner* run = RunOwner::find(this->run, scene())) run->setLevelGifts(false, {});
        startingWantedLevel = none.startingWantedLevel;
        reward = 0;
    } else {
        // Levels count from 1 and records from 0: level 1 reads levels[0]. Level 0 took the branch
        // above, so the index cannot go negative.
        const Levels& r = levels[size_t(levelNo - 1)];
        levelState = LevelState::Start;
        instruction = r.instruction;
        collectDiamonds = r.collectDiamonds;
        destroyTraffic = r.destroyTraffic;
        destroyHTV = r.destroyHTV;
        destroyLTV = r.destroyLTV;
        travelDistance = r.travelDistance;
        time = r.time;
        maintainTopSpeedTime = float(r.maintainTopSpeedTime);
        collectFuelCan = r.collectFuelCan;
        collectHealthPack = r.collectHealthPack;
        destroySentient = r.destroySentient;
        hackOnSentient = r.hackOnSentient;
        hackOnMine = r.hackOnMine;
        shield = r.shield;
        travelTime = r.travelTime;
        destroyTrafficByShockwave = r.destroyTrafficByShockwave;
        destroySentientByShockwave = r.destroySentientByShockwave;
        destroySentientByMissile = r.destroySentientByMissile;
        startingWantedLevel = r.startingWantedLevel;
        PerAbility<int> given;
        given[Ability::Hacktivist] = r.giveHacktivist;
        given[Ability::Shield] = r.giveShield;
        given[Ability::TimeTravel] = r.giveTimeTravel;
        given[Ability::Emp] = r.giveShockwave;
        given[Ability::Missile] = r.giveMissile;
        if (RunOwner* run = RunOwner::find(this->run, scene())) run->setLevelGifts(true, given);
        reward = r.completionReward;
    }
    // The HUD shows the label and the briefing (an empty one for the endless ride).
    if (levelSelected) levelSelected(levelNo, instruction);
}

void LevelManager::update() {
    // A concluded level's clock stands still with the rest of its counters.
    if (currentLevel == 0 || levelConcluded || !riding()) return;
    time -= Time::deltaTime();
    // Strictly below zero, so a clock at exactly 0 lasts one more frame.
    if (time < 0) levelOver();
}

void LevelManager::endRun(const char* reason) {
    if (stopRun) stopRun(reason);
}

void LevelManager::levelOver() {
    if (currentLevel <= 0 || levelConcluded || !riding()) return;
    levelState = LevelState::Fail;
    levelConcluded = true;
    // The last frame overshoots: 0.01 left less a frame of 0.016 gives -0.006, which is brought
    // back to 0.
    time = 0;
    endRun(kRanOutOfTime);
}

void LevelManager::levelComplete() {
    // A bike that is already down cannot complete its level any more.
    if (currentLevel <= 0 || levelConcluded || !riding()) return;
    // The state first: the bike offers no revive after a completed level.
    levelState = LevelState::End;
    // Set before endRun, so a call back into either ending while the run stops returns at its
    // guard.
    levelConcluded = true;
    endRun(kLevelComplete);

    // A first completion unlocks the next level and earns the reward. Both stay in memory until
    // the results save them together with the reward, so that neither is saved without the other.
    InGameData* store = InGameData::Instance();
    // Finishing level 3 with levelsUnlocked at 3 raises it to 4 and earns the reward; on a replay
    // 4 < 4 fails, so neither happens again.
    if (store && store->playerData.levelsUnlocked < currentLevel + 1) {
        store->playerData.levelsUnlocked = currentLevel + 1;
        giveLevelReward = true;
        if (unlockPowerupForNextLevel()) invoke(&LevelManager::showPowerupUnlockPopup, 1);
    }
}

bool LevelManager::isLevelCompleted() const {
    // Objectives count down, so one the level doesn't use is met from the start at 0. Time, gifts
    // and the wanted level are no objectives and are left out.
    return collectDiamonds <= 0 && destroyTraffic <= 0 && destroyHTV <= 0 && destroyLTV <= 0 &&
           travelDistance <= 0 && maintainTopSpeedTime <= 0 && collectFuelCan <= 0 && collectHealthPack <= 0 &&
           destroySentient <= 0 && hackOnSentient <= 0 && hackOnMine <= 0 && shield <= 0 && travelTime <= 0 &&
           destroyTrafficByShockwave <= 0 && destroySentientByShockwave <= 0 && destroySentientByMissile <= 0;
}

bool LevelManager::unlockPowerupForNextLevel() {
    InGameData* store = InGameData::Instance();
    // The last level has no next record.
    if (!store || !hasLevel(currentLevel + 1)) return false;
    // currentLevel is the index of the next level's record: after level 4, levels[4] belongs to
    // level 5.
    const Levels& next = levels[size_t(currentLevel)];
    PlayerData& p = store->playerData;
    bool* unlock = nullptr;
    // At most one powerup is unlocked per call. The first one that the next level's objectives
    // need and the player lacks wins; one already unlocked falls through to the next test.
    if ((next.hackOnSentient > 0 || next.hackOnMine > 0) && !p.isHacktivistUnlocked)
        unlock = &p.isHacktivistUnlocked;
    else if (next.shield > 0 && !p.isShieldUnlocked)
        unlock = &p.isShieldUnlocked;
    else if (next.travelTime > 0 && !p.isTimeTravelUnlocked)
        unlock = &p.isTimeTravelUnlocked;
    else if ((next.destroyTrafficByShockwave > 0 || next.destroySentientByShockwave > 0) && !p.isEmpUnlocked)
        unlock = &p.isEmpUnlocked;
    else if (next.destroySentientByMissile > 0 && !p.isMissileUnlocked)
        unlock = &p.isMissileUnlocked;
    if (!unlock) return false;
    *unlock = true;
    // The distance restarts only with a new unlock; the return above leaves it as it was.
    p.powerupUnlockDistanceTravelled = 0;
    return true;
}

void LevelManager::showPowerupUnlockPopup() {
    if (openPowerupUnlocked) openPowerupUnlocked();
}

// Reopens the current level with its full time, while the objective counters keep their progress.
// After levelOver the clock stands at 0, so without the refill the next frame of riding would fail
// the level again.
void LevelManager::continueLevel() {
    if (!hasLevel(currentLevel)) return;
    time = levels[size_t(currentLevel - 1)].time;
    levelConcluded = false;
    levelState = LevelState::Start;
}

} // namespace hl
