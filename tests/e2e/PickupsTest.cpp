#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using hl::test::runGame;
using nlohmann::json;

namespace {

// Runs a script on a fresh data folder (a new player: one armour plate, 100 health) on a road with
// only what the script spawns: traffic, sentients and the spawners' mines would hit a bike riding
// straight on. $DIR is the folder, where the dumps go.
struct ScriptedRun {
    test::TempDir dir;
    test::GameRun run;
    explicit ScriptedRun(const std::string& lines) {
        std::string script = lines;
        size_t at;
        while ((at = script.find("$DIR")) != std::string::npos) script.replace(at, 4, dir.path().string());
        test::writeFile(dir / "run.txt", script);
        run = runGame("--headless --seed 3 --disable traffic,enemies,spawners --data-dir " + dir.path().string() +
                      " --script " + (dir / "run.txt").string());
    }
    json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
};

// The play button starts the run about five seconds in; by seven the bike is riding.
constexpr const char* kPlay = "1 click buttonPlay\n";

} // namespace

// Ridden into on the bike's own line: a diamond counts, a repair kit heals up to the maximum, the
// armour comes back whole, a hacked mine does nothing and an armed one hits for its damage.
TEST(PickupsE2E, pickupsAndMinesMetOnTheRoad) {
    ScriptedRun r(std::string(kPlay) +
                  "7 damage 50\n7.1 spawn Diamond bike 12\n7.1 spawn RepairKit bike 20\n"
                  "7.1 dump $DIR/before.json\n9 dump $DIR/picked.json\n"
                  "9.1 spawn Armor bike 12\n9.1 spawn Mine bike 25 hacked\n9.1 set player.currentFuel 100\n"
                  "9.1 spawn FuelTank bike 18\n11 dump $DIR/hacked.json\n"
                  "11.1 spawn Mine bike 12\n12.5 dump $DIR/mined.json\n12.6 quit\n");
    ASSERT_EQ(r.run.status, 0) << r.run.output;
    const json before = r.dump("before.json")["player"];
    EXPECT_FLOAT_EQ(before["currentArmorHealth"].get<float>(), 0);
    EXPECT_FLOAT_EQ(before["currentHealth"].get<float>(), 70); // 20 in the plate, 30 rounded up
    const json picked = r.dump("picked.json");
    EXPECT_EQ(picked["player"]["diamondsCollected"], 1);
    EXPECT_FLOAT_EQ(picked["player"]["currentHealth"].get<float>(), 100); // 70 + 35, capped
    // Whatever lay on the bike's line and has been ridden over is gone.
    const float x = picked["player"]["position"][0].get<float>(), z = picked["player"]["position"][2].get<float>();
    int onTheLine = 0;
    for (const json& c : picked["collectibles"])
        onTheLine += c["active"].get<bool>() && std::abs(c["position"][0].get<float>() - x) < 0.5f &&
                     c["position"][2].get<float>() < z;
    EXPECT_EQ(onTheLine, 0);

    const json hacked = r.dump("hacked.json");
    EXPECT_FLOAT_EQ(hacked["player"]["currentArmorHealth"].get<float>(), 20);
    EXPECT_FLOAT_EQ(hacked["player"]["currentHealth"].get<float>(), 100);
    EXPECT_GT(hacked["player"]["currentFuel"].get<float>(), hacked["player"]["fuel"].get<float>() - 100); // refilled
    const json mined = r.dump("mined.json");
    EXPECT_FLOAT_EQ(mined["player"]["currentArmorHealth"].get<float>(), 0);
    EXPECT_FLOAT_EQ(mined["player"]["currentHealth"].get<float>(), 95); // 25 against one plate of 20
    int exploded = 0;
    for (const json& m : mined["mines"]) exploded += m["active"].get<bool>() && !m["colliderEnabled"].get<bool>();
    EXPECT_EQ(exploded, 1);
    EXPECT_EQ(mined["errors"], 0) << r.run.output;
}

// Out of fuel with a revive ad ready (the desktop build): the offer half a second later with the
// run's title, the revive fills the tank where the bike fell, and the next end goes straight to the
// results.
TEST(PickupsE2E, outOfFuelReviveOnceThenTheResults) {
    ScriptedRun r(std::string(kPlay) +
                  "8 dump $DIR/riding.json\n8 fuel -1\n8.3 dump $DIR/window.json\n8.7 dump $DIR/offer.json\n"
                  "9 click buttonReviveMe\n9.5 dump $DIR/revived.json\n10 damage 1000\n11 dump $DIR/over.json\n"
                  "11.1 quit\n");
    ASSERT_EQ(r.run.status, 0) << r.run.output;
    const float z = r.dump("riding.json")["player"]["position"][2].get<float>();
    EXPECT_EQ(r.dump("window.json")["screen"], "Gameplay");
    const json offer = r.dump("offer.json");
    ASSERT_EQ(offer["screen"], "ReviveMe");
    EXPECT_EQ(offer["ui"]["texts"]["reviveMePopUpTitle"], "RAN OUT OF FUEL!");
    const json revived = r.dump("revived.json");
    EXPECT_EQ(revived["screen"], "Gameplay");
    EXPECT_TRUE(revived["player"]["revived"].get<bool>());
    EXPECT_FALSE(revived["player"]["immobilized"].get<bool>());
    EXPECT_GT(revived["player"]["position"][2].get<float>(), z);
    EXPECT_NEAR(revived["player"]["currentFuel"].get<float>(), revived["player"]["fuel"].get<float>(), 40);
    const json over = r.dump("over.json");
    EXPECT_EQ(over["screen"], "GameOver");
    EXPECT_EQ(over["ui"]["texts"]["title"], "BIKE WAS DESTROYED!");
}

// A crash while the pause pop-up is opening, then restart or go to the menu: no pop-up of the old
// run opens in the new run or the menus.
TEST(PickupsE2E, restartOrMenuInTheDeathWindowOpensNoOldPopUp) {
    ScriptedRun restart(std::string(kPlay) +
                        "8 click buttonPause\n8.1 damage 1000\n9 click Pause/Body/buttonRestart\n"
                        "11 dump $DIR/d.json\n11.1 quit\n");
    ASSERT_EQ(restart.run.status, 0) << restart.run.output;
    const json d = restart.dump("d.json");
    EXPECT_EQ(d["screen"], "Gameplay");
    EXPECT_FALSE(d["player"]["immobilized"].get<bool>());
    EXPECT_EQ(d["errors"], 0) << restart.run.output;

    ScriptedRun menu(std::string(kPlay) +
                     "8 click buttonPause\n8.1 damage 1000\n9 click Pause/Body/buttonToScreen0\n"
                     "11 dump $DIR/d.json\n11.1 quit\n");
    ASSERT_EQ(menu.run.status, 0) << menu.run.output;
    EXPECT_EQ(menu.dump("d.json")["screen"], "Menu");
}

// The pause button pressed after the crash is not taken: the revive offer opens alone.
TEST(PickupsE2E, pauseAfterTheCrashLeavesTheEndToItself) {
    ScriptedRun r(std::string(kPlay) + "8 damage 1000\n8.35 click buttonPause\n9 dump $DIR/d.json\n9.1 quit\n");
    ASSERT_EQ(r.run.status, 0) << r.run.output;
    const json d = r.dump("d.json");
    EXPECT_EQ(d["screen"], "ReviveMe");
    EXPECT_FALSE(d["ui"]["texts"].contains("Title")) << d["ui"]["texts"].dump(); // the pause pop-up's
}

TEST(PickupsE2E, badSpawnLinesAreRejectedBeforeTheFirstFrame) {
    for (const char* line : {"1 spawn Rock 0 10\n", "1 spawn Diamond left 10\n", "1 spawn Diamond 0 10 hacked\n",
                             "1 damage\n", "1 set player.speed 3\n"}) {
        ScriptedRun r(line);
        EXPECT_EQ(r.run.status, 2) << line << r.run.output;
        EXPECT_NE(r.run.output.find("run.txt"), std::string::npos) << r.run.output;
    }
}
