/*
 * Loads the shipped catalogue and checks its balance, then breaks one field at a time to see that
 * loading refuses it. The faulty versions are edits of the shipped JSON written to a temporary
 * folder, so they pass through the same file loader as the real one.
 */
#include "progression/Catalogue.h"

#include "engine/core/Dump.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(HL_TEST_ASSET_DIR) / "catalogue.json";

// Parses the file anew on each call, so an edit made for one case does not carry over to the next.
Json shipped() { return Json::parse(test::readFile(kShipped)); }

TEST(Catalogue, shippedFileLoads) {
    Catalogue c;
    std::string error;
    ASSERT_TRUE(loadCatalogue(kShipped, c, error)) << error;
    ASSERT_EQ(c.hoverBikeUpgrades.size(), 5u);
    EXPECT_GT(c.freeUpgradeShowTime, 0);
}

TEST(Catalogue, laterBikesAreClearlyBetterAndFirstStepsCheap) {
    Catalogue c;
    std::string error;
    ASSERT_TRUE(loadCatalogue(kShipped, c, error)) << error;
    // Compares each bike with the one before it. Cost, speed, health and fuel must rise strictly
    // at the first upgrade level, while the diamond multiplier may stay equal.
    for (size_t i = 1; i < c.hoverBikeUpgrades.size(); ++i) {
        const auto& a = c.hoverBikeUpgrades[i - 1];
        const auto& b = c.hoverBikeUpgrades[i];
        EXPECT_GT(b.cost, a.cost) << i;
        EXPECT_GE(b.diamondMultiplier, a.diamondMultiplier) << i;
        EXPECT_GT(b.Speed[0], a.Speed[0]) << i;
        EXPECT_GT(b.Health[0], a.Health[0]) << i;
        EXPECT_GT(b.FuelTank[0], a.FuelTank[0]) << i;
    }
    // A first bike within a handful of runs from the starting balance; first upgrades cheap.
    EXPECT_LE(c.hoverBikeUpgrades[1].cost, 2000);
    EXPECT_LE(c.upgradeCosts.HB1[0], 150);
}

TEST(Catalogue, faultsNameTheFileAndTheField) {
    struct Case {
        // The path the error must contain, with array places counted from 0.
        const char* field;
        void (*edit)(Json&);
    };
    // Each edit makes one fault: a missing key, a list of the wrong length, a wrong type, or a
    // number that is out of range, such as the cost of 1e12. Removing the fifth bike is reported
    // against the list itself.
    const Case cases[] = {
        {"hoverBikeUpgrades[2].Speed", [](Json& j) { j["hoverBikeUpgrades"][2].erase("Speed"); }},
        {"hoverBikeUpgrades[4].HeatSink",
         [](Json& j) {
             j["hoverBikeUpgrades"][4]["HeatSink"] = {1, 2, 3, 4};
         }},
        {"hoverBikeUpgrades[0].name", [](Json& j) { j["hoverBikeUpgrades"][0]["name"] = 5; }},
        {"hoverBikeUpgrades", [](Json& j) { j["hoverBikeUpgrades"].erase(4); }},
        {"upgradeCosts.HB3",
         [](Json& j) {
             j["upgradeCosts"]["HB3"] = {100, 200, 300};
         }},
        {"upgradeDescriptions.heatSink", [](Json& j) { j["upgradeDescriptions"].erase("heatSink"); }},
        {"powerupMetaData.empCost", [](Json& j) { j["powerupMetaData"]["empCost"] = 1e12; }},
        {"dailyRewardedAdMetaData.DailyAdReward5",
         [](Json& j) { j["dailyRewardedAdMetaData"].erase("DailyAdReward5"); }},
        {"freeUpgradeShowTime", [](Json& j) { j.erase("freeUpgradeShowTime"); }},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        Json j = shipped();
        c.edit(j);
        auto file = dir / "catalogue.json";
        test::writeFile(file, j.dump());
        Catalogue out;
        // A marker value: if it is still 99 after the failed load, the caller's catalogue was not
        // overwritten.
        out.freeUpgradeShowTime = 99;
        std::string error;
        EXPECT_FALSE(loadCatalogue(file, out, error)) << c.field;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        // The space after the path makes the match exact at its end: looking for
        // "hoverBikeUpgrades " does not accept an error about "hoverBikeUpgrades[2].Speed".
        EXPECT_NE(error.find(std::string(c.field) + " "), std::string::npos) << error;
        EXPECT_EQ(out.freeUpgradeShowTime, 99) << c.field;
    }
    std::string error;
    // With no file at all, the error must still name the one that was asked for.
    Catalogue out;
    EXPECT_FALSE(loadCatalogue(dir / "missing.json", out, error));
    EXPECT_NE(error.find("missing.json"), std::string::npos);
}

} // namespace
} // namespace hl
