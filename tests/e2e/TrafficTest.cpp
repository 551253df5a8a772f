#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using hl::test::runGame;
using nlohmann::json;

namespace {

struct TrafficRun {
    test::TempDir dir;
    test::GameRun run;
    TrafficRun(const std::string& options, const std::string& lines) {
        std::string script = lines;
        size_t at;
        while ((at = script.find("$DIR")) != std::string::npos) script.replace(at, 4, dir.path().string());
        test::writeFile(dir / "traffic.txt", script);
        run = runGame("--headless --seed 5 " + options + " --data-dir " + dir.path().string() + " --script " +
                      (dir / "traffic.txt").string());
    }
    json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
};

const json* vehicle(const json& d, const std::string& name) {
    for (const json& v : d["traffic"]["vehicles"])
        if (v["name"] == name) return &v;
    return nullptr;
}
} // namespace

// Two light vehicles spawned 12 units apart in one lane with the rest of the traffic held back:
// the rear one sees the front one and follows the gap law, the front one has the free road.
TEST(TrafficE2E, spawnedPairFollowsTheGapLaw) {
    TrafficRun t("--disable traffic", "1 click buttonPlay\n4 spawn LTV 0 40\n4 spawn LTV 0 52\n"
                                      "4.5 dump $DIR/d.json\n4.6 quit\n");
    ASSERT_EQ(t.run.status, 0) << t.run.output;
    json d = t.dump("d.json");
    EXPECT_EQ(d["errors"], 0) << t.run.output;
    int active = 0;
    for (const json& v : d["traffic"]["vehicles"]) active += v["active"].get<bool>();
    EXPECT_EQ(active, 2); // nothing else was placed
    const json* rear = vehicle(d, "LTV Runabout 0");
    const json* front = vehicle(d, "LTV Runabout 1");
    ASSERT_TRUE(rear && front);
    const float lane0 = d["traffic"]["lanes"][0].get<float>();
    EXPECT_EQ((*rear)["position"][0].get<float>(), lane0);
    const float gap = (*front)["position"][2].get<float>() - (*rear)["position"][2].get<float>();
    EXPECT_GT(gap, 10);
    EXPECT_NEAR((*rear)["distance"].get<float>(), gap * 3, 0.5f);
    const float share = std::clamp(((*rear)["distance"].get<float>() - 10) / 50, 0.0f, 1.0f);
    EXPECT_NEAR((*rear)["desiredSpeed"].get<float>(), (*rear)["maximumSpeed"].get<float>() * share, 1e-3f);
    EXPECT_EQ((*front)["distance"].get<float>(), 50);
    EXPECT_NEAR((*front)["desiredSpeed"].get<float>(), 0.8f * (*front)["maximumSpeed"].get<float>(), 1e-3f);
    EXPECT_EQ(d["traffic"]["colorCode"], 2);
}

// The bike rams a vehicle spawned just ahead in its lane: 10 damage (the armor takes it), the
// speed cut, and the vehicle, inside its spawn protection, blinks on the wreck layer but drives on.
TEST(TrafficE2E, theBikeRamsAVehicle) {
    TrafficRun t("--disable traffic", "1 click buttonPlay\n6 dump $DIR/before.json\n6 spawn LTV bike 5\n"
                                      "6.4 dump $DIR/after.json\n6.5 quit\n");
    ASSERT_EQ(t.run.status, 0) << t.run.output;
    json before = t.dump("before.json"), after = t.dump("after.json");
    EXPECT_EQ(after["errors"], 0) << t.run.output;
    const json& p0 = before["player"];
    const json& p1 = after["player"];
    EXPECT_FLOAT_EQ(p1["currentArmorHealth"].get<float>(), std::max(0.0f, p0["currentArmorHealth"].get<float>() - 10));
    EXPECT_LT(p1["currentSpeed"].get<float>(), p0["currentSpeed"].get<float>());
    const json* v = vehicle(after, "LTV Runabout 0");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["layer"], 11);
    EXPECT_FALSE((*v)["immobilized"].get<bool>());
    EXPECT_EQ(p1["trafficVehicleDestroyed"], 0);
}

TEST(TrafficE2E, badSpawnLinesStopBeforeTheFirstFrame) {
    for (const char* line : {"1 spawn CAR 0 10", "1 spawn LTV -1 10", "1 spawn HTV x 10", "1 spawn LTV 0",
                             "1 spawn LTV 0 far"}) {
        TrafficRun t("", std::string(line) + "\n");
        EXPECT_EQ(t.run.status, 2) << line;
        EXPECT_NE(t.run.output.find("traffic.txt"), std::string::npos) << t.run.output;
    }
    TrafficRun bad("--disable traffic,trains", "1 quit\n");
    EXPECT_EQ(bad.run.status, 2);
    EXPECT_NE(bad.run.output.find("trains"), std::string::npos);
}
