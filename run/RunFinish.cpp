// The end of a run: what it pays and what the save record keeps of it.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "run/RunOwner.h"

#include <cmath>

namespace hl {

// Looks the store up on first use and keeps it; null when the scene has none, which callers must
// check.
InGameData* RunOwner::dataStore() {
    if (!store) store.reset(scene().findObjectOfType<InGameData>(true));
    return store.get();
}

void RunOwner::save() {
    if (!saves) saves.reset(scene().findObjectOfType<SaveSerial>(true));
    if (SaveSerial* s = saves.get())
        s->SaveData();
    else
        Log::error("run: no save; the run's changes stay in memory");
}

void RunOwner::finish(const RunResult& run, const RunEnding& ending) {
    // Reckoned before the store is looked for, so award() has figures to show even when nothing
    // can be paid.
    award_ = reckonRunAward(run, ending.levelReward, headStartPerformed_);
    // Cleared first, so the early return below cannot leave the previous run's unlock standing.
    powerupUnlocked_ = false;
    InGameData* data = dataStore();
    if (!data) {
        Log::error("run: no data store; the run's award of %d is not paid", award_.totalDiamonds);
        return;
    }
    PlayerData& p = data->playerData;
    // The run counts, and its minutes go towards the next free upgrade offer.
    p.timesPlayed = addSaturated(p.timesPlayed, 1);
    // Rounded to whole milliseconds, then turned into minutes: 90.0004 s becomes 90000 ms and adds
    // 1.5.
    p.timeSinceLastFreeUpgradeOffer += double(std::llround(double(run.timePlayed) * 1000.0)) / 60000.0;
    p.powerupUnlockDistanceTravelled = addSaturated(p.powerupUnlockDistanceTravelled, award_.distanceCounted);
    // The lifetime statistics.
    if (ending.secondsRidden > 0) data->setHoursPlayed(ending.secondsRidden / 3600);
    const int distance = run.distanceTravelled < 0 ? 0 : run.distanceTravelled;
    // The setTotal calls are handed this run's figures alone, while the highest distance goes in
    // whole and only when beaten; a tie leaves it.
    data->setTotalVehiclesDestroyed(run.trafficVehicleDestroyed);
    data->setTotalDistanceTravelled(distance);
    if (distance > data->getHighestDistanceTravelled()) data->setHighestDistanceTravelled(distance);
    data->setTotalEnemiesKilled(run.enemiesKilled);
    // Comes after the metres were added above, so this run's distance can count towards the
    // unlock.
    powerupUnlocked_ = data->unlockPowerup();
    // One save for the run: the award with every change above.
    data->setDiamondsInventory(award_.totalDiamonds);
}

void RunOwner::grantFreeUpgrade() {
    InGameData* data = dataStore();
    if (!data) return;
    PlayerData& p = data->playerData;
    if (p.freeUpgradeOfferDecision == "HANDLING" || p.freeUpgradeOfferDecision == "BRAKE") {
        if (p.freeUpgradeOfferDecision == "HANDLING")
            data->upgradeHandlingLevel();
        else
            data->upgradeBrakeLevel();
        p.timeSinceLastFreeUpgradeOffer = 0;
        p.freeUpgradeClaimed = true;
        // Clearing the decision spends the offer: a second call finds neither word, raises nothing
        // and only saves.
        p.freeUpgradeOfferDecision.clear();
    }
    save();
}

} // namespace hl
