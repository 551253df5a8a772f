/*
 * Parses spawner tuning from the shipped file and from small faulty texts, comparing the returned
 * count of rejections and what is left in the tuning. Whatever the input, a spawner that stays in
 * the list must have something to place and a minimum distance no greater than its maximum.
 */
#include "game/SpawnerSetup.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace hl;

TEST(SpawnerTuning, theShippedFileLoadsWithoutARejectedField) {
    PickupTuning t;
    const std::string text =
        test::readFile(std::filesystem::path(HL_TEST_ASSET_DIR) / "tuning" / "spawners.json");
    EXPECT_EQ(parsePickupTuning(text, "spawners.json", t), 0);
    ASSERT_FALSE(t.spawners.empty());
    int fuel = 0;
    for (const SpawnerTuning& s : t.spawners) {
        // The flag adds 0 or 1, so the sum counts the fuel spawners; exactly one is required.
        fuel += s.isFuel;
        EXPECT_FALSE(s.objects.empty()) << s.name;
        EXPECT_LE(s.MinimumDistanceLimit, s.MaximumDistanceLimit) << s.name;
    }
    EXPECT_EQ(fuel, 1);
}

// A bad field is named and keeps its default; the good ones still apply.
TEST(SpawnerTuning, badFieldsKeepTheirDefaults) {
    struct Case { const char* json; int rejected; };
    // In the third case both entries are refused, one for its empty object list and one for being
    // a number, which makes 2. Limits of 90 and 10 are the wrong way round and count once. Text
    // that is not JSON also counts once.
    for (Case c : {Case{R"({"mineDamage": "lots", "repairKitHealth": 50})", 1},
                   Case{R"({"mineFieldRows": 0})", 1},
                   Case{R"({"spawners": [{"name": "A", "objects": []}, 3]})", 2},
                   Case{R"({"spawners": [{"objects": ["Diamond"], "MinimumDistanceLimit": 90, "MaximumDistanceLimit": 10}]})",
                        1},
                   Case{"not json", 1}}) {
        PickupTuning t;
        const PickupTuning defaults;
        EXPECT_EQ(parsePickupTuning(c.json, "test.json", t), c.rejected) << c.json;
        EXPECT_EQ(t.mineDamage, defaults.mineDamage) << c.json;
        EXPECT_EQ(t.mineFieldRows, defaults.mineFieldRows) << c.json;
        for (const SpawnerTuning& s : t.spawners) {
            EXPECT_FALSE(s.objects.empty()) << c.json; // a spawner with nothing to place is left out
            EXPECT_LE(s.MinimumDistanceLimit, s.MaximumDistanceLimit) << c.json;
        }
    }
    // Parsed again because the loop checks only defaults; this shows that a good value beside a
    // bad one is applied.
    PickupTuning t;
    parsePickupTuning(R"({"mineDamage": "lots", "repairKitHealth": 50})", "test.json", t);
    EXPECT_FLOAT_EQ(t.repairKitHealth, 50);
}
