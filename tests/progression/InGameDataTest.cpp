/*
 * Exercises the store that owns the player's record: default values, table lookups by upgrade
 * level, inventory counters, saving, free upgrade offers and powerup unlocks. The tests start the
 * store in the fixture's data folder, set levels, timers or distances directly in playerData, call
 * one operation and compare the record in memory. Whether the save file exists afterwards is part
 * of the contract: diamond changes and new offers write it, while counters and unlocks leave it
 * absent. Tests that loop over cases stop the store before starting it again.
 */
#include "engine/core/Dump.h"
#include "engine/core/Random.h"
#include "progression/PlayerDataJson.h"
#include "tests/progression/StoreFixture.h"

#include <set>

namespace hl {
namespace {

using Store = test::StoreFixture;

TEST_F(Store, freshDataFolderRunsOnDefaultsAndWritesNothing) {
    start();
    Json data = DumpRegistry::collect()["data"];
    EXPECT_EQ(data["saveFile"], "missing");
    EXPECT_EQ(data["selectedBike"], 0);
    const Json& p = data["playerData"];
    EXPECT_EQ(p["Diamonds"], 500);
    EXPECT_EQ(p["hoverBikes"], Json::parse("[1,0,0,0,0]"));
    EXPECT_EQ((std::vector<int>{p["hacktivist"].get<int>(), p["emp"].get<int>(), p["timeTravel"].get<int>(),
                                p["shield"].get<int>(), p["missile"].get<int>()}),
              (std::vector<int>{5, 4, 4, 4, 3}));
    EXPECT_EQ(p["levelsUnlocked"], 1);
    // None of the default claim dates may equal today's, or a new player would appear to have
    // claimed a reward already.
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(p["dailyReward" + std::to_string(i) + "ClaimedDay"], todayClaimDate()) << i;
    // The dump must show the same record as the live store, not a second copy with its own
    // defaults.
    EXPECT_EQ(p, playerDataToJson(store->playerData));
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

TEST_F(Store, valuesMaxLevelsAndCostsOfTheSelectedBike) {
    start();
    ASSERT_EQ(store->selectedBike(), 0);
    // Every entry is a base plus its index, so the value read reveals both the table and the level
    // used: 12 can only be Acceleration at level 2.
    store->hoverBikeUpgrades[0].Acceleration = {10, 11, 12, 13, 14};
    // Six entries against five elsewhere prove that the maximum level comes from the stat's own
    // array rather than a shared constant.
    store->hoverBikeUpgrades[0].TurnRadius = {30, 31, 32, 33, 34, 35};
    store->hoverBikeUpgrades[0].TurnSpeed = {90, 91, 92, 93, 94};
    store->upgradeCosts.HB1 = {5, 6, 7, 8};
    store->upgradeCosts.HB2 = {50, 60, 70, 80};
    // Level 2 makes current index 2 and next index 3, while max reads the last entry whatever the
    // level is.
    store->playerData.Acceleration[0] = 2;
    store->playerData.Acceleration[1] = 0; // another bike's level is not read
    store->playerData.Handling[0] = 1;

    EXPECT_EQ(store->getAccelerationValue(Level::current), 12);
    EXPECT_EQ(store->getAccelerationValue(Level::next), 13);
    EXPECT_EQ(store->getAccelerationValue(Level::max), 14);
    EXPECT_EQ(store->getAccelerationMaxUpgradeLevel(), 5);
    EXPECT_EQ(store->getTurnRadiusMaxUpgradeLevel(), 6);
    EXPECT_EQ(store->getArmorMaxUpgradeLevel(), 5);
    EXPECT_EQ(store->getAccelerationUpgradeCost(), 7); // HB1 at level 2
    EXPECT_EQ(store->getSpeedUpgradeCost(), 5);        // same table, level 0

    // One handling upgrade raises both turn values.
    store->upgradeHandlingLevel();
    EXPECT_EQ(store->getCurrentHandlingLevel(), 2);
    EXPECT_EQ(store->getTurnRadiusValue(Level::current), 32);
    EXPECT_EQ(store->getTurnSpeedValue(Level::current), 92);
    EXPECT_EQ(store->getHeadStartAbility(), store->hoverBikeUpgrades[0].headStart);
}

TEST(UpgradeCosts, eachBikeHasItsOwnTable) {
    // Each table holds its bike's id plus one, so a mixed-up mapping gives a wrong number. Ids
    // outside 0 to 4 give a null pointer, which callers have to check.
    UpgradeCosts c{{1}, {2}, {3}, {4}, {5}};
    for (int id = 0; id < 5; ++id)
        EXPECT_EQ(c.forBike(id)->at(0), id + 1);
    EXPECT_EQ(c.forBike(5), nullptr);
    EXPECT_EQ(c.forBike(-1), nullptr);
}

TEST_F(Store, outOfRangeReadsAreLoggedNotFatal) {
    start();
    // Level 4 is the last speed level. Asking for the next value or for the cost of a further
    // upgrade then runs past both tables, and each read gives 0 instead of stopping the game.
    store->playerData.Speed[0] = 4;
    EXPECT_EQ(store->getSpeedValue(Level::next), 0); // index 5 of a 5-entry array
    EXPECT_EQ(store->getSpeedUpgradeCost(), 0);      // HB1 has entries for levels 0 to 3
}

TEST_F(Store, countersAddAndHighestDistanceReplaces) {
    start();
    // The argument is a change, not a new total: the default 4 shields minus 2 leaves 2.
    store->setShieldInventory(-2);
    store->setTotalDistanceTravelled(300);
    store->setTotalDistanceTravelled(200);
    store->setHighestDistanceTravelled(250);
    // A lower distance still overwrites the higher one, so comparing with the old record is the
    // caller's job.
    store->setHighestDistanceTravelled(100);
    EXPECT_EQ(store->getShieldInventory(), 2);
    EXPECT_EQ(store->getTotalDistanceTravelled(), 500);
    EXPECT_EQ(store->getHighestDistanceTravelled(), 100);
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

TEST_F(Store, diamondChangesAlwaysSave) {
    start();
    store->purchaseBike(3);
    // Adding zero leaves the balance at 500 but still writes the file, and the bike bought just
    // before is in it.
    store->setDiamondsInventory(0);
    ASSERT_TRUE(std::filesystem::exists(saveFile()));
    PlayerData saved = readSave();
    EXPECT_EQ(saved.Diamonds, 500);
    EXPECT_EQ(saved.hoverBikes, (std::vector<int>{1, 0, 0, 1, 0}));
    store->setDiamondsInventory(-500);
    EXPECT_EQ(readSave().Diamonds, 0);
    // A balance at the top of its range stays there rather than wrapping negative.
    store->setDiamondsInventory(2147483647);
    // The balance is already the largest int, so a plain addition of 100 would overflow.
    store->setDiamondsInventory(100);
    EXPECT_EQ(readSave().Diamonds, 2147483647);
}

TEST_F(Store, freeUpgradeGoesToTheLessUpgradedStat) {
    struct Case {
        int brake, handling;
        const char* expected;
    };
    for (const Case& c : {Case{1, 3, "BRAKE"}, Case{3, 1, "HANDLING"}}) {
        start();
        withAds();
        store->playerData.Brake[0] = c.brake;
        store->playerData.Handling[0] = c.handling;
        // A timer exactly at the threshold is enough for an offer.
        store->playerData.timeSinceLastFreeUpgradeOffer = store->freeUpgradeShowTime;
        store->checkForFreeUpgrade();
        EXPECT_EQ(store->playerData.freeUpgradeOfferDecision, c.expected);
        EXPECT_EQ(readSave().freeUpgradeOfferDecision, c.expected);
        stop();
        // The next pass starts the store again in the same folder, and a leftover save would
        // replace the defaults and could satisfy readSave() with the old offer.
        std::filesystem::remove(saveFile());
    }
}

TEST_F(Store, freeUpgradeTieCanGoEitherWay) {
    start();
    withAds();
    // Equal levels leave no less upgraded stat, so the choice falls to the random generator.
    store->playerData.Brake[0] = store->playerData.Handling[0] = 2;
    store->playerData.timeSinceLastFreeUpgradeOffer = 1e6;
    std::set<std::string> seen;
    // Tries up to 64 seeds and stops once both answers have turned up. Fixed seeds make the result
    // the same on every run.
    for (uint32_t seed = 0; seed < 64 && seen.size() < 2; ++seed) {
        Random::seed(seed);
        // A pending offer blocks a new one, so it is cleared before each try; otherwise the first
        // answer would stay for all seeds.
        store->playerData.freeUpgradeOfferDecision.clear();
        store->checkForFreeUpgrade();
        seen.insert(store->playerData.freeUpgradeOfferDecision);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"BRAKE", "HANDLING"}));
}

TEST_F(Store, noFreeUpgradeOfferUnlessAllThreeConditionsHold) {
    struct Case {
        const char* what;
        bool adsPresent;
        RuntimePlatform platform;
        double minutes;
        const char* pending;
    };
    // Each row breaks one condition and leaves the others met, so a failure points at the check
    // that was lost. The negative minutes in the timer row are a marker, turned below into a value
    // just under the threshold.
    const Case cases[] = {
        {"offer pending", true, RuntimePlatform::Editor, 1e6, "HANDLING"},
        {"timer short", true, RuntimePlatform::Editor, -1, ""},
        {"ad not ready on a device", true, RuntimePlatform::Android, 1e6, ""},
        {"no ad manager", false, RuntimePlatform::Editor, 1e6, ""},
    };
    for (const Case& c : cases) {
        start();
        if (c.adsPresent) withAds();
        Application::setPlatform(c.platform);
        // With these levels an offer would be BRAKE, which differs from every pending value in the
        // table, so any offer made by mistake is noticed.
        store->playerData.Brake[0] = 0;
        store->playerData.Handling[0] = 4;
        store->playerData.timeSinceLastFreeUpgradeOffer =
            c.minutes < 0 ? store->freeUpgradeShowTime - 0.001 : c.minutes;
        store->playerData.freeUpgradeOfferDecision = c.pending;
        store->checkForFreeUpgrade();
        EXPECT_EQ(store->playerData.freeUpgradeOfferDecision, c.pending) << c.what;
        EXPECT_FALSE(std::filesystem::exists(saveFile())) << c.what;
        stop();
        // The platform is global state that outlives the store, so it is put back before the next
        // case or test.
        Application::setPlatform(RuntimePlatform::Editor);
    }
}

TEST_F(Store, oneUnlockPerCallInChainOrder) {
    start();
    const PowerupMetaData& m = store->powerupMetaData;
    // The chain test means something only if the second unlock needs more distance than the first.
    ASSERT_LT(m.hacktivistUnlockDistance, m.shieldUnlockDistance);
    // This distance would pay for both powerups, yet one call unlocks only the first and resets
    // the distance to 0.
    store->playerData.powerupUnlockDistanceTravelled = m.shieldUnlockDistance + 1;
    EXPECT_TRUE(store->unlockPowerup());
    EXPECT_TRUE(store->playerData.isHacktivistUnlocked);
    EXPECT_FALSE(store->playerData.isShieldUnlocked);
    EXPECT_EQ(store->playerData.powerupUnlockDistanceTravelled, 0);

    EXPECT_FALSE(store->unlockPowerup()); // the distance starts again from 0
    store->playerData.powerupUnlockDistanceTravelled = m.shieldUnlockDistance;
    EXPECT_TRUE(store->unlockPowerup()); // exactly the distance is enough
    EXPECT_TRUE(store->playerData.isShieldUnlocked);
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

} // namespace
} // namespace hl
