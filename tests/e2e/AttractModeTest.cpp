#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace hl;
using nlohmann::json;

namespace {

// Thirty seconds untouched on the main menu start a demo ridden by the autopilot under the DEMO
// mark; a key ends it, and later a click ends the next one. The demo's run ends and is paid, but
// once it is over the save's bytes, the record, the settings and the events file are as they were.
TEST(AttractModeE2E, anIdleMenuPlaysADemoThatAPressEndsAndThatChangesNothing) {
    test::TempDir dir;
    const std::string d = (dir / "data").string();
    std::filesystem::create_directories(d);
    test::writeFile(dir / "record.json", R"({"Diamonds": 700, "isShieldUnlocked": true, "isMissileUnlocked": true})");
    ASSERT_EQ(std::system((std::string(HL_BINARY) + " save encode " + (dir / "record.json").string() + " " + d +
                           "/MySaveData.dat").c_str()),
              0);
    const std::string save = test::readFile(dir / "data" / "MySaveData.dat");
    auto dump = [&](double t, const char* name) { return std::to_string(t) + " dump " + (dir / name).string() + "\n"; };
    const std::string script = dump(29, "idle.json") + dump(31, "demo.json") + "40 endrun distanceTravelled=500\n" + dump(47, "paid.json") +
                               "47.5 key down X\n47.6 key up X\n" + dump(54, "menu.json") + dump(83, "again.json") +
                               "84 mouse down 300 300\n84.1 mouse up 300 300\n" + dump(90, "end.json") + "90.1 quit\n";
    test::writeFile(dir / "s.txt", script);
    const test::GameRun run =
        test::runGame("--headless --seed 4 --data-dir " + d + " --script " + (dir / "s.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;
    auto read = [&](const char* name) { return json::parse(test::readFile(dir / name)); };
    const json idle = read("idle.json"), demo = read("demo.json"), paid = read("paid.json"), menu = read("menu.json"),
               again = read("again.json"), end = read("end.json");

    EXPECT_FALSE(idle["attract"]["demo"].get<bool>());
    EXPECT_EQ(idle["screen"], "Menu");
    EXPECT_TRUE(demo["attract"]["demo"].get<bool>());
    EXPECT_TRUE(demo["attract"]["markShown"].get<bool>());
    // The demo rode and its run was paid, in memory only.
    EXPECT_TRUE(paid["attract"]["demo"].get<bool>());
    EXPECT_EQ(paid["results"]["shown"], 1);
    EXPECT_GT(paid["data"]["playerData"]["Diamonds"].get<int>(), 700);
    EXPECT_EQ(test::readFile(dir / "data" / "MySaveData.dat"), save);

    // The key brought the menu back with everything as it was before the demo.
    EXPECT_FALSE(menu["attract"]["demo"].get<bool>());
    EXPECT_FALSE(menu["attract"]["markShown"].get<bool>());
    EXPECT_EQ(menu["screen"], "Menu");
    EXPECT_EQ(menu["data"]["playerData"], idle["data"]["playerData"]);
    EXPECT_EQ(menu["prefs"], idle["prefs"]);
    EXPECT_EQ(menu["ghost"]["bestSamples"], 0);

    // Idle again, a second demo; a click ends it.
    EXPECT_TRUE(again["attract"]["demo"].get<bool>());
    EXPECT_EQ(again["attract"]["demos"], 2);
    EXPECT_FALSE(end["attract"]["demo"].get<bool>());
    EXPECT_EQ(end["screen"], "Menu");
    EXPECT_EQ(end["data"]["playerData"], idle["data"]["playerData"]);
    EXPECT_EQ(test::readFile(dir / "data" / "MySaveData.dat"), save);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "analytics.jsonl")) << test::readFile(dir / "data" / "analytics.jsonl");
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "BestRunGhost.dat"));
    EXPECT_EQ(end["errors"], 0) << run.output;
}

} // namespace
