#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using hl::test::runGame;
using nlohmann::json;

namespace {

// Runs a script on a fresh data folder; `dumps` names the dump files the script writes.
struct ScriptedRide {
    test::TempDir dir;
    test::GameRun run;
    explicit ScriptedRide(const std::string& lines) {
        std::string script = lines;
        size_t at;
        while ((at = script.find("$DIR")) != std::string::npos) script.replace(at, 4, dir.path().string());
        test::writeFile(dir / "ride.txt", script);
        run = runGame("--headless --seed 3 --data-dir " + dir.path().string() + " --script " +
                      (dir / "ride.txt").string());
    }
    json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
    static float z(const json& d) { return d["player"]["position"][2].get<float>(); }
};
} // namespace

// Play, boost for two seconds, and twenty seconds in the bike is well down a road that reaches
// ahead of it, on exactly the fuel it has ridden.
TEST(RideE2E, playBoostAndRideDownTheRecycledRoad) {
    ScriptedRide ride("1 click buttonPlay\n7 key down LeftShift\n9 key up LeftShift\n20 dump $DIR/d20.json\n"
                      "20.1 quit\n");
    ASSERT_EQ(ride.run.status, 0) << ride.run.output;
    json d = ride.dump("d20.json");
    EXPECT_EQ(d["screen"], "Gameplay");
    const json& p = d["player"];
    float z = ScriptedRide::z(d);
    EXPECT_GT(z, 100);
    EXPECT_NEAR(p["currentFuel"].get<float>(), p["fuel"].get<float>() - z, 0.5f);
    EXPECT_GE(p["currentSpeed"].get<float>(), p["minimumSpeed"].get<float>());
    EXPECT_LE(p["currentSpeed"].get<float>(), p["maximumSpeed"].get<float>() + p["boost"].get<float>());
    EXPECT_GT(p["topSpeedMaintained"].get<float>(), 0); // the boost took it past the top speed
    EXPECT_FALSE(p["immobilized"].get<bool>());
    // The live chain runs from behind the bike to well ahead of it.
    float lo = d["road"]["zRange"][0].get<float>(), hi = d["road"]["zRange"][1].get<float>();
    EXPECT_LT(lo, z);
    EXPECT_GT(hi, z + 200);
    EXPECT_EQ(d["errors"], 0) << ride.run.output;
}

// Steer left: x goes negative and the bike yaws left within its turn range; letting go centres
// the heading; braking never takes the speed under the minimum.
TEST(RideE2E, steerLeftThenCentreAndBrakeToTheFloor) {
    ScriptedRide ride("1 click buttonPlay\n8 key down A\n9.5 dump $DIR/left.json\n10 key up A\n"
                      "10.5 dump $DIR/centre.json\n11 key down S\n16 dump $DIR/brake.json\n16.1 quit\n");
    ASSERT_EQ(ride.run.status, 0) << ride.run.output;
    json left = ride.dump("left.json");
    ASSERT_EQ(left["screen"], "Gameplay");
    float turnRange = -left["player"]["turnDirection"].get<float>();
    EXPECT_GT(turnRange, 0);
    EXPECT_LT(left["player"]["position"][0].get<float>(), -1);
    float yaw = left["player"]["eulerAngles"][1].get<float>();
    EXPECT_GE(yaw, 360 - turnRange - 0.01f);
    EXPECT_LT(yaw, 360);
    json centre = ride.dump("centre.json");
    EXPECT_EQ(centre["player"]["turnDirection"].get<float>(), 0);
    json brake = ride.dump("brake.json");
    EXPECT_TRUE(brake["player"]["isBraking"].get<bool>());
    EXPECT_FLOAT_EQ(brake["player"]["currentSpeed"].get<float>(), brake["player"]["minimumSpeed"].get<float>());
}

// A tank that runs dry ends the run "RAN OUT OF FUEL!"; the revive offer (skipped when it shows)
// and the results lead back to the menus.
TEST(RideE2E, aDryTankEndsTheRunAndTheMenusAreReachable) {
    ScriptedRide ride("1 click buttonPlay\n8 fuel 25\n11 dump $DIR/dry.json\n11.5 click buttonSkipReviveMe\n"
                      "13 click buttonToScreen0\n15 dump $DIR/menu.json\n15.1 quit\n");
    ASSERT_EQ(ride.run.status, 0) << ride.run.output;
    json dry = ride.dump("dry.json");
    EXPECT_TRUE(dry["player"]["immobilized"].get<bool>());
    EXPECT_EQ(dry["player"]["gameOverReason"], "RAN OUT OF FUEL!");
    EXPECT_LT(dry["player"]["currentFuel"].get<float>(), 0);
    // The revive offer when a revive ad is ready (every ad is, in the desktop build), else the results.
    EXPECT_TRUE(dry["screen"] == "ReviveMe" || dry["screen"] == "GameOver") << dry["screen"];
    json menu = ride.dump("menu.json");
    EXPECT_EQ(menu["screen"], "Menu") << ride.run.output;
}
