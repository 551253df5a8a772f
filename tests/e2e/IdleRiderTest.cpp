#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using nlohmann::json;

namespace {

// A rider who never steers, brakes, boosts or fires, with only the traffic on the road (no
// sentients, pickups or mines), on a save that has the first three levels open.
struct IdleRider {
    test::TempDir dir;
    test::GameRun run;
    explicit IdleRider(const std::string& lines) {
        std::string script = lines;
        size_t at;
        while ((at = script.find("$DIR")) != std::string::npos) script.replace(at, 4, dir.path().string());
        test::writeFile(dir / "record.json", R"({"levelsUnlocked": 3})");
        const std::string encode = std::string(HL_BINARY) + " save encode " + (dir / "record.json").string() + " " +
                                   (dir / "MySaveData.dat").string();
        if (std::system(encode.c_str()) != 0) ADD_FAILURE() << encode;
        test::writeFile(dir / "idle.txt", script);
        run = test::runGame("--headless --seed 7 --disable enemies,spawners --data-dir " + dir.path().string() +
                            " --script " + (dir / "idle.txt").string());
    }
    json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
};

} // namespace

// On the endless ride no line down the road is safe: within a minute traffic has hit the bike.
TEST(IdleRiderE2E, meetsTrafficWithinAMinuteOfTheEndlessRide) {
    IdleRider r("1 click buttonPlay\n61 dump $DIR/minute.json\n61.1 quit\n");
    ASSERT_EQ(r.run.status, 0) << r.run.output;
    const json d = r.dump("minute.json");
    const json& p = d["player"];
    EXPECT_LT(p["currentHealth"].get<float>() + p["currentArmorHealth"].get<float>(), 100 + 20);
}

// The levels that teach steering are not finished by riding straight on: the traffic in the
// bike's lane knocks the bike back until the clock runs out, or wrecks it first.
TEST(IdleRiderE2E, cannotFinishTheSteeringLevels) {
    struct Case { int level; float end; };
    for (Case c : {Case{2, 47}, Case{3, 40}}) {
        IdleRider r("0.5 level " + std::to_string(c.level) + "\n1 click buttonPlay\n" + std::to_string(c.end) +
                    " dump $DIR/end.json\n" + std::to_string(c.end + 0.1f) + " quit\n");
        ASSERT_EQ(r.run.status, 0) << r.run.output;
        const json d = r.dump("end.json");
        EXPECT_EQ(d["level"]["currentLevel"], c.level);
        EXPECT_NE(d["level"]["levelState"], "End") << c.level;
        EXPECT_TRUE(d["screen"] == "GameOver" || d["screen"] == "ReviveMe") << c.level << " " << d["screen"];
        EXPECT_EQ(d["data"]["playerData"]["levelsUnlocked"], 3) << c.level;
    }
}
