#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using hl::test::runGame;
using nlohmann::json;

namespace {

// The game on one data folder, run as often as a test needs, with a level configuration file.
struct LevelGame {
    test::TempDir dir;
    explicit LevelGame(const std::string& config) { test::writeFile(dir / "levels-config.json", config); }
    test::GameRun run(const std::string& options, std::string lines) {
        size_t at;
        while ((at = lines.find("$DIR")) != std::string::npos) lines.replace(at, 4, dir.path().string());
        test::writeFile(dir / "script.txt", lines);
        return runGame("--headless --seed 5 --data-dir " + dir.path().string() + " --remote-config " +
                       (dir / "levels-config.json").string() + " " + options + " --script " +
                       (dir / "script.txt").string());
    }
    json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
};

} // namespace

// A short level from the configuration file: the HUD briefs it and counts down; riding the distance
// completes it, pays the reward once, unlocks level 2, and a restart of the game shows the same.
TEST(LevelsE2E, aConfiguredLevelCompletesPaysOnceAndIsRememberedAfterARestart) {
    LevelGame game(R"({"level1": {"travelDistance": 150, "time": 80, "completionReward": 500}})");
    test::GameRun first = game.run("--level 1", "0.5 click buttonPlay\n5 dump $DIR/riding.json\n"
                                                "16 dump $DIR/done.json\n16.1 quit\n");
    ASSERT_EQ(first.status, 0) << first.output;
    json riding = game.dump("riding.json");
    ASSERT_EQ(riding["screen"], "Gameplay");
    EXPECT_EQ(riding["level"]["currentLevel"], 1);
    EXPECT_EQ(riding["level"]["levels"][0]["travelDistance"], 150);
    EXPECT_EQ(riding["remoteConfig"]["origin"], "Cached");
    const json& texts = riding["ui"]["texts"];
    EXPECT_EQ(texts["level"], "Level 1");
    EXPECT_EQ(texts["currentInstruction"], riding["level"]["instruction"]);
    // 80 s less the few seconds ridden, as mm:ss.
    const std::string timer = texts["timer"];
    EXPECT_EQ(timer.size(), 5u);
    EXPECT_EQ(timer.rfind("01:", 0), 0u) << timer;
    ASSERT_FALSE(texts["levelObjectiveFeedbacks"].empty());
    EXPECT_EQ(texts["levelObjectiveFeedbacks"][0].get<std::string>().rfind("Travel ", 0), 0u);
    EXPECT_TRUE(riding["ui"]["visible"]["timerContainer"]);

    json done = game.dump("done.json");
    EXPECT_EQ(done["screen"], "GameOver");
    EXPECT_EQ(done["level"]["levelState"], "End");
    EXPECT_TRUE(done["level"]["giveLevelReward"]);
    EXPECT_EQ(done["ui"]["texts"]["title"], "LEVEL COMPLETE");
    EXPECT_EQ(done["ui"]["texts"]["levelRewardDiamonds"], "500");
    EXPECT_TRUE(done["ui"]["visible"]["levelReward"]);
    EXPECT_TRUE(done["ui"]["visible"]["buttonNextLevel"]);
    const int paid = done["data"]["playerData"]["Diamonds"].get<int>();
    EXPECT_EQ(done["data"]["playerData"]["levelsUnlocked"], 2);

    // Restarted: the save has both, and completing level 1 again pays nothing.
    test::GameRun second = game.run("--level 1", "0.2 dump $DIR/start.json\n0.5 click buttonPlay\n"
                                                 "16 dump $DIR/again.json\n16.1 quit\n");
    ASSERT_EQ(second.status, 0) << second.output;
    json start = game.dump("start.json");
    EXPECT_EQ(start["data"]["playerData"]["levelsUnlocked"], 2);
    EXPECT_EQ(start["data"]["playerData"]["Diamonds"], paid);
    json again = game.dump("again.json");
    EXPECT_EQ(again["level"]["levelState"], "End");
    EXPECT_FALSE(again["level"]["giveLevelReward"]);
    EXPECT_EQ(again["ui"]["texts"]["levelRewardDiamonds"], "0");
    // Only the ride itself pays the second time: its total holds no level reward.
    const int ride = std::stoi(again["ui"]["texts"]["totalDiamonds"].get<std::string>());
    EXPECT_LT(ride, 500);
    EXPECT_EQ(again["data"]["playerData"]["Diamonds"], paid + ride);
}

// Letting the clock run out fails the level with its title.
TEST(LevelsE2E, theTimerRunningOutFailsTheLevel) {
    LevelGame game(R"({"level1": {"travelDistance": 100000, "time": 4}})");
    test::GameRun run = game.run("--level 1", "0.5 click buttonPlay\n12 dump $DIR/out.json\n12.1 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    json out = game.dump("out.json");
    EXPECT_EQ(out["level"]["levelState"], "Fail");
    EXPECT_EQ(out["player"]["gameOverReason"], "RAN OUT OF TIME");
    EXPECT_EQ(out["data"]["playerData"]["levelsUnlocked"], 1);
}

// A level above the unlocked ones stays out of reach from the command line and the script; the
// level list shows the next level selected and the others locked.
TEST(LevelsE2E, lockedLevelsCannotBeChosenAndTheListSelectsTheNextLevel) {
    LevelGame game("{}");
    test::GameRun run = game.run("--level 3", "0.2 dump $DIR/cli.json\n0.3 level 2\n0.4 dump $DIR/script.json\n"
                                              "1 click buttonGameMode\n1.5 click buttonLevels\n"
                                              "2.5 dump $DIR/list.json\n2.6 click buttonLevel4\n"
                                              "3.5 dump $DIR/locked.json\n3.6 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(game.dump("cli.json")["level"]["currentLevel"], 0);
    EXPECT_EQ(game.dump("script.json")["level"]["currentLevel"], 0);
    json list = game.dump("list.json");
    EXPECT_EQ(list["screen"], "LevelSelection");
    EXPECT_TRUE(list["ui"]["visible"]["LevelSelection"]);
    EXPECT_EQ(list["level"]["currentLevel"], 1);
    json locked = game.dump("locked.json");
    EXPECT_EQ(locked["screen"], "LevelSelection");
    EXPECT_EQ(locked["level"]["currentLevel"], 1);
}
