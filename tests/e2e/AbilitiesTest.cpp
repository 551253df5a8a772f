#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using nlohmann::json;

// In the real game, with time travel and the missile unlocked in the save: a tap of Space shorter
// than a frame jumps 1,000 m and spends one time travel from the stock; F with a sentient ahead
// fires one missile; Q does nothing, the EMP still being locked however much of it is in stock.
TEST(AbilitiesE2E, spaceJumpsAndFFiresAMissileEachPaidFromTheStock) {
    test::TempDir dir;
    const std::string d = dir.path().string();
    test::writeFile(dir / "record.json", R"({"isTimeTravelUnlocked": true, "isMissileUnlocked": true})");
    ASSERT_EQ(std::system((std::string(HL_BINARY) + " save encode " + (dir / "record.json").string() + " " + d +
                           "/MySaveData.dat").c_str()),
              0);
    test::writeFile(dir / "s.txt", "1 click buttonPlay\n8 dump " + d + "/a.json\n8.1 key down Space\n8.1 key up Space\n"
                                   "8.2 key down Q\n8.2 key up Q\n"
                                   "10 dump " + d + "/b.json\n10.2 spawn Enemy2 1 40\n11 key down F\n"
                                   "11.2 key up F\n11.3 dump " + d + "/c.json\n11.4 quit\n");
    const test::GameRun run =
        test::runGame("--headless --seed 3 --data-dir " + d + " --script " + (dir / "s.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const json a = json::parse(test::readFile(dir / "a.json"));
    const json b = json::parse(test::readFile(dir / "b.json"));
    const json c = json::parse(test::readFile(dir / "c.json"));
    ASSERT_GT(a["abilities"]["timeTravel"]["inventory"].get<int>(), 0);
    EXPECT_GT(b["player"]["position"][2].get<float>(), a["player"]["position"][2].get<float>() + 1000);
    EXPECT_EQ(b["abilities"]["timeTravel"]["inventory"].get<int>(),
              a["abilities"]["timeTravel"]["inventory"].get<int>() - 1);
    EXPECT_EQ(b["abilities"]["timeTravel"]["timesUsed"], 1);
    ASSERT_GT(a["abilities"]["emp"]["inventory"].get<int>(), 0);
    EXPECT_FALSE(a["abilities"]["emp"]["available"]);
    EXPECT_EQ(b["abilities"]["emp"]["timesUsed"], 0);
    EXPECT_EQ(b["abilities"]["emp"]["inventory"], a["abilities"]["emp"]["inventory"]);
    EXPECT_FALSE(b["ui"]["visible"]["emp"]);
    EXPECT_EQ(c["abilities"]["missile"]["timesUsed"], 1);
    EXPECT_EQ(c["abilities"]["missile"]["inventory"].get<int>(), a["abilities"]["missile"]["inventory"].get<int>() - 1);
    EXPECT_EQ(c["errors"], 0) << run.output;
}
