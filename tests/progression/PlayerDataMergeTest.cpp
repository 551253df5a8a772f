/*
 * Tests how a loaded record gets into the live one and how its lists are then made usable. A
 * record with five bikes replaces the live record whole; one with four is merged field by field,
 * with the fifth bike kept from the live defaults, and a list too short for that fails without
 * changing anything. Repair is a separate step that pads lists and limits levels to the stat
 * arrays, reporting each change.
 */
#include "progression/PlayerDataMerge.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Builds a record as a four-bike file would load, with values unlike the defaults so that copied
// fields can be told from kept ones.
PlayerData fourBikeRecord() {
    PlayerData r;
    // Goes through the shared table of list members, so every per-bike list is cut, including ones
    // not named below.
    for (const BikeList& l : bikeLists())
        (r.*(l.list)).resize(4);
    r.hoverBikes = {1, 1, 0, 1};
    r.Speed = {2, 1, 0, 3};
    r.Diamonds = 700;
    r.isShieldUnlocked = true;
    r.missile = 9;
    r.dailyReward2ClaimedDay = "2020/1/1";
    r.timesPlayed = 55;
    r.freeUpgradeOfferDecision = "BRAKE";
    return r;
}

TEST(PlayerDataMerge, aRecordWithFiveBikesIsAdoptedWhole) {
    PlayerData live, loaded;
    loaded.Diamonds = 3;
    loaded.timesPlayed = 12;
    loaded.timeSinceLastFreeUpgradeOffer = 4.5;
    loaded.freeUpgradeOfferDecision = "HANDLING";
    loaded.Speed = {1, 2}; // short lists do not stop adoption; the repair pads them
    std::string reason;
    // The number of entries in hoverBikes decides this: it still has its five defaults although
    // Speed has two.
    EXPECT_EQ(mergeLoadedRecord(live, loaded, reason), MergeResult::Adopted);
    EXPECT_EQ(live, loaded);
}

TEST(PlayerDataMerge, aFourBikeFileBecomesAFiveBikeRecord) {
    PlayerData live;
    std::string reason;
    ASSERT_EQ(mergeLoadedRecord(live, fourBikeRecord(), reason), MergeResult::Merged) << reason;
    EXPECT_EQ(live.Diamonds, 700);
    EXPECT_EQ(live.hoverBikes, (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(live.Speed, (std::vector<int>{2, 1, 0, 3, 0}));
    for (const BikeList& l : bikeLists())
        EXPECT_EQ((live.*(l.list)).size(), 5u) << l.key;
    EXPECT_TRUE(live.isShieldUnlocked);
    EXPECT_EQ(live.missile, 9);
    EXPECT_EQ(live.dailyReward2ClaimedDay, "2020/1/1");
    // The loaded record says 55 and BRAKE, but a merge leaves these newer fields at their live
    // values.
    EXPECT_EQ(live.timesPlayed, 0);
    EXPECT_EQ(live.freeUpgradeOfferDecision, "");
}

TEST(PlayerDataMerge, aShortListFailsTheMergeAndChangesNothing) {
    PlayerData loaded = fourBikeRecord();
    // Three entries cannot cover the four bikes that the record claims.
    loaded.HeatSink = {0, 0, 0};
    PlayerData live;
    const PlayerData before = live;
    std::string reason;
    EXPECT_EQ(mergeLoadedRecord(live, loaded, reason), MergeResult::Failed);
    // The reason has to name the list at fault.
    EXPECT_NE(reason.find("HeatSink"), std::string::npos) << reason;
    EXPECT_EQ(live, before);
}

TEST(PlayerDataMerge, repairPadsShortListsAndClampsLevels) {
    std::vector<HoverBikeUpgrades> bikes(5);
    for (auto& b : bikes) {
        for (auto* a : {&b.Acceleration, &b.Speed, &b.Deacceleration, &b.Brake, &b.TurnRadius, &b.TurnSpeed,
                        &b.FuelTank, &b.Health, &b.BulletDamage, &b.BurstTime, &b.HeatSink})
            a->assign(5, 1.0f);
    }
    // Seven entries allow levels 0 to 6, so the limit is looked up per bike and per stat.
    bikes[1].Speed.assign(7, 1.0f);     // a stat with seven levels
    bikes[2].TurnSpeed.assign(6, 1.0f); // handling is bounded by the shorter of its two arrays

    PlayerData r;
    // The two missing entries are filled with 0, then 9 falls to 4 for bike 0 and to 6 for bike 1,
    // and -3 rises to 0.
    r.Speed = {9, 9, -3};
    r.Handling = {0, 0, 5, 0, 0};
    r.Armor = {0, 0, 0, 0, 7};
    r.hoverBikes = {1, 0, 0, 0, 0, 1}; // ownership is not a level; a sixth entry stays
    std::vector<std::string> changes = repairRecord(r, bikes);

    EXPECT_EQ(r.Speed, (std::vector<int>{4, 6, 0, 0, 0}));
    EXPECT_EQ(r.Handling, (std::vector<int>{0, 0, 4, 0, 0}));
    EXPECT_EQ(r.Armor, (std::vector<int>{0, 0, 0, 0, 4}));
    EXPECT_EQ(r.hoverBikes, (std::vector<int>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(changes.size(), 6u); // Speed padded, three Speed levels, one Handling, one Armor

    PlayerData clean;
    // A record that needs no repair must report no changes.
    EXPECT_TRUE(repairRecord(clean, bikes).empty());
}

} // namespace
} // namespace hl
