/*
 * Decides how a loaded record becomes the live one, and makes a record's per-bike lists fit the
 * bikes the game knows. Both jobs walk the member pointers from bikeLists(), so they treat the
 * same lists in the same order. The merge checks list lengths only when the file has fewer bikes;
 * a record adopted whole may still carry short lists or levels out of range, which repairRecord
 * corrects. The merge works all or nothing, while the repair changes the record in place and
 * reports what it did.
 */
#include "progression/PlayerDataMerge.h"

#include <algorithm>

namespace hl {

// Built on the first call and kept for the life of the program, so the reference stays valid. A
// per-bike list missing here would be neither merged nor repaired.
const std::vector<BikeList>& bikeLists() {
    static const std::vector<BikeList> lists = {
        {"hoverBikes", &PlayerData::hoverBikes}, {"Acceleration", &PlayerData::Acceleration},
        {"Speed", &PlayerData::Speed},           {"Deacceleration", &PlayerData::Deacceleration},
        {"Brake", &PlayerData::Brake},           {"Handling", &PlayerData::Handling},
        {"FuelTank", &PlayerData::FuelTank},     {"Health", &PlayerData::Health},
        {"Armor", &PlayerData::Armor},           {"BulletDamage", &PlayerData::BulletDamage},
        {"BurstTime", &PlayerData::BurstTime},   {"HeatSink", &PlayerData::HeatSink},
    };
    return lists;
}

MergeResult mergeLoadedRecord(PlayerData& live, const PlayerData& loaded, std::string& reason) {
    // As many bikes as we know: the file's record replaces ours whole.
    if (loaded.hoverBikes.size() >= live.hoverBikes.size()) {
        // Only hoverBikes was measured; the other lists come over at whatever length they have.
        live = loaded;
        return MergeResult::Adopted;
    }

    // An older file with fewer bikes: its bikes onto our defaults, on a copy so a fault changes nothing.
    const size_t bikes = loaded.hoverBikes.size();
    // With 5 live bikes and 3 loaded ones, entries 0 to 2 are overwritten below and entries 3 and
    // 4 keep their live values. With no loaded bikes the lists stay as they are and only the
    // progress is copied.
    PlayerData merged = live;
    for (const BikeList& l : bikeLists()) {
        const std::vector<int>& from = loaded.*(l.list);
        std::vector<int>& to = merged.*(l.list);
        // copy_n reads exactly `bikes` entries, so a shorter source would be read past its end.
        // Longer lists are fine: their extra entries are ignored.
        if (from.size() < bikes) {
            reason = std::string("list ") + l.key + " has " + std::to_string(from.size()) + " entries for " +
                     std::to_string(bikes) + " bikes";
            return MergeResult::Failed;
        }
        // The live list may itself be short, and copy_n does not grow its target.
        if (to.size() < bikes) to.resize(bikes, 0);
        std::copy_n(from.begin(), bikes, to.begin());
    }

    // Progress; the run counter and the free-upgrade state keep their defaults.
    merged.Diamonds = loaded.Diamonds;
    // Copied member by member: a progress member added to PlayerData keeps its live value on this
    // path until it gets a line here.
    merged.isHacktivistUnlocked = loaded.isHacktivistUnlocked;
    merged.isShieldUnlocked = loaded.isShieldUnlocked;
    merged.isTimeTravelUnlocked = loaded.isTimeTravelUnlocked;
    merged.isEmpUnlocked = loaded.isEmpUnlocked;
    merged.isMissileUnlocked = loaded.isMissileUnlocked;
    merged.levelsUnlocked = loaded.levelsUnlocked;
    merged.powerupUnlockDistanceTravelled = loaded.powerupUnlockDistanceTravelled;
    merged.hacktivist = loaded.hacktivist;
    merged.emp = loaded.emp;
    merged.timeTravel = loaded.timeTravel;
    merged.shield = loaded.shield;
    merged.missile = loaded.missile;
    merged.hoursPlayed = loaded.hoursPlayed;
    merged.totalVehiclesDestroyed = loaded.totalVehiclesDestroyed;
    merged.totalDistanceTravelled = loaded.totalDistanceTravelled;
    merged.highestDistanceTravelled = loaded.highestDistanceTravelled;
    merged.totalEnemiesKilled = loaded.totalEnemiesKilled;
    merged.dailyReward1ClaimedDay = loaded.dailyReward1ClaimedDay;
    merged.dailyReward2ClaimedDay = loaded.dailyReward2ClaimedDay;
    merged.dailyReward3ClaimedDay = loaded.dailyReward3ClaimedDay;
    merged.dailyReward4ClaimedDay = loaded.dailyReward4ClaimedDay;
    merged.dailyReward5ClaimedDay = loaded.dailyReward5ClaimedDay;
    // The first write to `live` on this path, after the last point that can fail.
    live = std::move(merged);
    return MergeResult::Merged;
}

namespace {

// The number of levels a record list's stat has for one bike (armor is fixed at 5).
size_t levelCount(const std::vector<int> PlayerData::*list, const HoverBikeUpgrades& b) {
    if (list == &PlayerData::Acceleration) return b.Acceleration.size();
    if (list == &PlayerData::Speed) return b.Speed.size();
    if (list == &PlayerData::Deacceleration) return b.Deacceleration.size();
    if (list == &PlayerData::Brake) return b.Brake.size();
    // One handling level belongs to two arrays, so the shorter one sets the limit and a level
    // stays inside both.
    if (list == &PlayerData::Handling) return std::min(b.TurnRadius.size(), b.TurnSpeed.size());
    if (list == &PlayerData::FuelTank) return b.FuelTank.size();
    if (list == &PlayerData::Health) return b.Health.size();
    if (list == &PlayerData::Armor) return 5;
    if (list == &PlayerData::BulletDamage) return b.BulletDamage.size();
    if (list == &PlayerData::BurstTime) return b.BurstTime.size();
    if (list == &PlayerData::HeatSink) return b.HeatSink.size();
    return 0; // hoverBikes holds ownership, not a level
}

} // namespace

std::vector<std::string> repairRecord(PlayerData& record, const std::vector<HoverBikeUpgrades>& bikes) {
    std::vector<std::string> changes;
    // A default record sets both the bike count and the padding values: a hoverBikes list of 2
    // entries gains three zeros.
    const PlayerData defaults;
    const size_t bikeCount = defaults.hoverBikes.size();
    for (const BikeList& l : bikeLists()) {
        std::vector<int>& list = record.*(l.list);

        // Pad a short list with the default entries, as the merge would.
        if (list.size() < bikeCount) {
            changes.push_back(std::string(l.key) + " had " + std::to_string(list.size()) +
                              " entries; padded to " + std::to_string(bikeCount));
            const std::vector<int>& d = defaults.*(l.list);
            // Starts at the old length, so existing entries are kept; a list longer than the bike
            // count is not cut.
            for (size_t i = list.size(); i < bikeCount; ++i)
                list.push_back(d[i]);
        }

        // Keep each bike's level inside its stat's catalogue array.
        for (size_t i = 0; i < bikeCount && i < bikes.size(); ++i) {
            // The padding above ensures that list[i] exists for the bikes visited here. Bikes
            // beyond the catalogue's end are not visited.
            size_t count = levelCount(l.list, bikes[i]);
            // Skips ownership, and also a stat with no levels, where `top` would be -1 and clamp
            // would get a lower bound above its upper one.
            if (count == 0) continue;
            int top = static_cast<int>(count) - 1;
            // With 5 levels the top is 4, so a stored 7 becomes 4 and -1 becomes 0.
            int clamped = std::clamp(list[i], 0, top);
            if (clamped != list[i]) {
                changes.push_back(std::string(l.key) + "[" + std::to_string(i) + "] level " +
                                  std::to_string(list[i]) + " clamped to " + std::to_string(clamped));
                list[i] = clamped;
            }
        }
    }
    return changes;
}

} // namespace hl
