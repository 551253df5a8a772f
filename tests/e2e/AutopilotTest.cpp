// The autopilot as a player would meet it: it starts its run from the menus and plays it through
// the same input as a player, in each of its styles.
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using hl::test::runGame;
using nlohmann::json;

namespace {

struct Autopiloted {
    test::TempDir dir;
    test::GameRun game;
    json dump;
    Autopiloted(const std::string& options, const std::string& script = "") {
        std::string args = "--headless --seed 7 --data-dir " + dir.path().string() + " --dump " +
                           (dir / "out.json").string() + " " + options;
        if (!script.empty()) {
            std::string lines = script;
            for (size_t at; (at = lines.find("$DIR")) != std::string::npos;) lines.replace(at, 4, dir.path().string());
            test::writeFile(dir / "script.txt", lines);
            args += " --script " + (dir / "script.txt").string();
        }
        game = runGame(args);
        if (game.status == 0) dump = json::parse(test::readFile(dir / "out.json"));
    }
    const json& autopilot() const { return dump["autopilot"]; }
};

} // namespace

// From a fresh save: the level list, level 1, ridden to its end; the game quits once the run is
// over, long before its time is up.
TEST(AutopilotE2E, carefulRiderCompletesTheFirstLevelFromTheMenus) {
    Autopiloted run("--level 1 --autopilot careful --autopilot-runs 1 --seconds 300");
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    const json& a = run.autopilot();
    ASSERT_EQ(a["runs"].size(), 1u) << a.dump(2);
    const json& r = a["runs"][0];
    EXPECT_EQ(r["level"], 1);
    EXPECT_TRUE(r["completed"]) << r.dump(2);
    EXPECT_EQ(r["reason"], "complete");
    EXPECT_LT(run.dump["unscaledTime"].get<double>(), 250.0);
    EXPECT_GT(a["ridePresses"].get<long>(), 0);
    EXPECT_EQ(run.dump["data"]["playerData"]["levelsUnlocked"], 2);
    EXPECT_EQ(a["menus"]["stuck"], 0);
}

// The idle rider clicks its way to the road and then never touches a control: its only presses
// are the menus' clicks, and the bike keeps the line it started on.
TEST(AutopilotE2E, idleRiderPressesNothingOnTheRoad) {
    Autopiloted run("--autopilot idle --autopilot-runs 1 --seconds 60 --disable traffic,enemies",
                    "8 dump $DIR/riding.json\n12 fuel 5\n");
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    const json& a = run.autopilot();
    ASSERT_EQ(a["runs"].size(), 1u) << a.dump(2);
    EXPECT_EQ(a["runs"][0]["reason"], "fuel");
    EXPECT_EQ(a["ridePresses"], 0);
    EXPECT_EQ(a["presses"], a["menus"]["clicks"]);
    EXPECT_GT(a["menus"]["clicks"].get<long>(), 0);
    EXPECT_EQ(a["abilityTaps"], json::array({0, 0, 0, 0, 0}));
    const json riding = json::parse(test::readFile(run.dir / "riding.json"));
    ASSERT_EQ(riding["screen"], "Gameplay");
    EXPECT_NEAR(run.dump["player"]["position"][0].get<double>(), riding["player"]["position"][0].get<double>(), 0.05);
    // Never boosted: never faster than the bike's top speed.
    EXPECT_LE(a["runs"][0]["topSpeed"].get<double>(), run.dump["player"]["maximumSpeed"].get<double>() + 1e-3);
}

// The reckless rider boosts past top speed and weaves across the lanes.
TEST(AutopilotE2E, recklessRiderBoostsAndWeaves) {
    Autopiloted run("--autopilot reckless --seconds 25");
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    const json& a = run.autopilot();
    const json& r = a["runs"].empty() ? a["current"] : a["runs"][0];
    ASSERT_TRUE(r.is_object()) << a.dump(2);
    EXPECT_GT(r["topSpeed"].get<double>(), run.dump["player"]["maximumSpeed"].get<double>() + 1);
    EXPECT_GT(a["ridePresses"].get<long>(), 10);
}
