#include "tests/support/TestSupport.h"
#include "world/LevelsJson.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace hl;

// A level's object goes in whole or not at all; a refused one names its field.
TEST(LevelsJson, appliesAWholeObjectOrRefusesItByField) {
    struct Case {
        const char* json;
        bool accepted;
        const char* refusedField;
    };
    const Case cases[] = {
        {R"({"completionReward": 500})", true, ""},
        {R"({"time": 12.5, "instruction": "Go", "unknownKey": 3})", true, ""},
        {R"({"completionReward": -5})", false, "completionReward"},
        {R"({"time": 0})", false, "time"},
        {R"({"time": -1, "completionReward": 9})", false, "time"},
        // Above 0 as a double, 0 as the float the record keeps.
        {R"({"time": 1e-50})", false, "time"},
        {R"({"travelDistance": 1e300})", false, "travelDistance"},
        {R"({"startingWantedLevel": 13})", false, "startingWantedLevel"},
        {R"({"collectDiamonds": 2.5})", false, "collectDiamonds"},
        {R"({"collectDiamonds": "3"})", false, "collectDiamonds"},
        {R"({"giveShield": 18446744073709551615})", false, "giveShield"},
        {R"({"travelDistance": true})", false, "travelDistance"},
        {R"({"instruction": 7})", false, "instruction"},
        {R"([1, 2])", false, ""},
    };
    for (const Case& c : cases) {
        Levels level;
        level.time = 60;
        level.completionReward = 10;
        const Levels before = level;
        std::string refused;
        EXPECT_EQ(applyLevelObject(Json::parse(c.json), level, refused), c.accepted) << c.json;
        if (!c.accepted) {
            EXPECT_EQ(level, before) << c.json;
            EXPECT_NE(refused.find(c.refusedField), std::string::npos) << c.json << ": " << refused;
        }
    }
    Levels level;
    std::string refused;
    ASSERT_TRUE(applyLevelObject(Json::parse(R"({"completionReward": 500, "time": 20})"), level, refused));
    EXPECT_EQ(level.completionReward, 500);
    EXPECT_FLOAT_EQ(level.time, 20);
    EXPECT_EQ(level.collectDiamonds, 0); // absent keys keep their values
}

TEST(LevelsJson, anAuthoredListStopsAtItsFirstRefusedLevel) {
    std::vector<Levels> out;
    EXPECT_TRUE(parseLevels(R"({"levels": [{"time": 5}, {"time": 5, "shield": -1}, {"time": 9}]})", "t", out));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_FALSE(parseLevels(R"({"levels": [{"collectDiamonds": 2}]})", "t", out)); // no time
    EXPECT_FALSE(parseLevels("[]", "t", out));
    EXPECT_TRUE(parseLevels(R"({"levels": [{"time": 5}, {"time": 1e-50}]})", "t", out));
    EXPECT_EQ(out.size(), 1u);
}

// The shipped levels: enough of them, each timed and briefed, and every powerup a level asks for is
// unlocked by completing the level before it (or earlier), as the unlock rule goes.
TEST(LevelsJson, theShippedLevelsTeachOnePowerupAtATime) {
    std::vector<Levels> levels;
    ASSERT_TRUE(loadLevels(std::filesystem::path(HL_TEST_ASSET_DIR) / "levels.json", levels));
    ASSERT_GE(levels.size(), 24u);
    bool hack = false, shield = false, travel = false, emp = false, missile = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Levels& l = levels[i];
        EXPECT_GT(l.time, 0) << i + 1;
        EXPECT_FALSE(l.instruction.empty()) << i + 1;
        EXPECT_GT(l.completionReward, 0) << i + 1;
        // The first level has none before it to unlock anything, so it may ask for no powerup.
        if (i > 0) {
            // The rule unlocks at most one: the first missing one this level needs.
            if ((l.hackOnSentient > 0 || l.hackOnMine > 0) && !hack) hack = true;
            else if (l.shield > 0 && !shield) shield = true;
            else if (l.travelTime > 0 && !travel) travel = true;
            else if ((l.destroyTrafficByShockwave > 0 || l.destroySentientByShockwave > 0) && !emp) emp = true;
            else if (l.destroySentientByMissile > 0 && !missile) missile = true;
        }
        // These checks run after this level's single unlock. A level that newly needs both
        // hackOnMine and shield sets hack only, so the shield check fails for it.
        EXPECT_TRUE(hack || (l.hackOnSentient == 0 && l.hackOnMine == 0)) << i + 1;
        EXPECT_TRUE(shield || l.shield == 0) << i + 1;
        EXPECT_TRUE(travel || l.travelTime == 0) << i + 1;
        EXPECT_TRUE(emp || (l.destroyTrafficByShockwave == 0 && l.destroySentientByShockwave == 0)) << i + 1;
        EXPECT_TRUE(missile || l.destroySentientByMissile == 0) << i + 1;
    }
}
