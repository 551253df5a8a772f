#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace hl;
using nlohmann::json;

namespace {

struct SentientCase {
    int enemyClass;
    int mouseX; // aims at the lane the class keeps to: left of the bike for 1, 3, 5, right for 2, 4
};

// A sentient spawned 8 units behind the bike with the road otherwise empty, watched every half
// second while it catches up; the gun fired in two-second bursts with a second to cool between them.
class SentientE2E : public ::testing::TestWithParam<SentientCase> {
protected:
    static constexpr int kLooks = 9; // where it is, every half second from 5.5 s to 9.5 s
    static std::string look(int i) { return "look" + std::to_string(i) + ".json"; }
    test::TempDir dir;
    test::GameRun run;
    void ride(const SentientCase& c) {
        std::string s = "1 click buttonPlay\n5 spawn Enemy" + std::to_string(c.enemyClass) + " 1 -8\n";
        s += "4.9 dump " + (dir / "before.json").string() + "\n";
        s += "5.1 dump " + (dir / "spawned.json").string() + "\n";
        for (int i = 0; i < kLooks; i++) s += std::to_string(5.5 + 0.5 * i) + " dump " + (dir / look(i)).string() + "\n";
        for (int t = 6; t < 27; t += 3) {
            s += std::to_string(t) + " mouse down " + std::to_string(c.mouseX) + " 430\n";
            s += std::to_string(t + 2) + " mouse up " + std::to_string(c.mouseX) + " 430\n";
        }
        s += "30 dump " + (dir / "end.json").string() + "\n30.1 quit\n";
        test::writeFile(dir / "fight.txt", s);
        run = test::runGame("--headless --seed 5 --disable traffic,enemies,spawners --data-dir " + dir.path().string() +
                            " --script " + (dir / "fight.txt").string());
    }
    json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
};

// It appears behind the bike at full health, catches up and passes it, and dies to the bike's
// bullets: counted once, the wanted level half a step higher, nothing of it left driving.
TEST_P(SentientE2E, catchesUpAndDiesToBullets) {
    const SentientCase c = GetParam();
    ride(c);
    ASSERT_EQ(run.status, 0) << run.output;
    const json before = dump("before.json"), spawned = dump("spawned.json"), end = dump("end.json");
    EXPECT_EQ(end["errors"], 0) << run.output;
    EXPECT_TRUE(before["enemies"]["list"].empty());

    ASSERT_EQ(spawned["enemies"]["list"].size(), 1u);
    const json& e = spawned["enemies"]["list"][0];
    EXPECT_EQ(e["name"], "Enemy" + std::to_string(c.enemyClass));
    EXPECT_EQ(e["enemyType"], c.enemyClass);
    EXPECT_EQ(e["currentHealth"], e["health"]);
    EXPECT_FALSE(e["immobilized"].get<bool>());
    EXPECT_LT(e["position"][2].get<float>(), spawned["player"]["position"][2].get<float>());

    bool passed = false;
    for (int i = 0; i < kLooks && !passed; i++) {
        const json d = dump(look(i));
        ASSERT_EQ(d["enemies"]["list"].size(), 1u) << "look " << i;
        passed = d["enemies"]["list"][0]["position"][2].get<float>() > d["player"]["position"][2].get<float>();
    }
    EXPECT_TRUE(passed) << "still behind the bike at 9.5 s";

    EXPECT_EQ(end["screen"], "Gameplay");
    EXPECT_EQ(end["player"]["enemiesKilled"], 1);
    for (const json& left : end["enemies"]["list"]) EXPECT_TRUE(left["immobilized"].get<bool>());
    EXPECT_FLOAT_EQ(end["wanted"]["stageCounter"].get<float>(), before["wanted"]["stageCounter"].get<float>() + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, SentientE2E,
                         ::testing::Values(SentientCase{1, 612}, SentientCase{2, 740}, SentientCase{3, 612},
                                           SentientCase{4, 700}, SentientCase{5, 612}),
                         [](const auto& info) { return "Enemy" + std::to_string(info.param.enemyClass); });

} // namespace
