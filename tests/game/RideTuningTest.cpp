#include "engine/core/Log.h"
#include "game/RideTuning.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace hl;

namespace {
// The error lines logged while `f` runs.
template <class F> std::vector<std::string> errorsOf(F f) {
    std::vector<std::string> lines;
    int sink = Log::addSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) lines.push_back(line);
    });
    f();
    Log::removeSink(sink);
    return lines;
}
} // namespace

TEST(RideTuning, theShippedFilesLoadCleanly) {
    auto errors = errorsOf([] {
        RideTuning ride = loadRideTuning(tuningDir() / "ride.json");
        RoadTuning road = loadRoadTuning(tuningDir() / "road.json");
        EXPECT_GE(road.laneX.size(), 4u);
        EXPECT_FALSE(road.segments.empty());
        EXPECT_GT(ride.bike.boostTime, 0);
    });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(RideTuning, aBadFieldIsNamedWithItsFileAndKeepsItsDefaultWhileTheRestLoads) {
    RideTuning t;
    auto errors = errorsOf([&] {
        EXPECT_EQ(parseRideTuning(R"({"bike": {"boost": "fast", "boostTime": 0, "minimumSpeed": 12},
                                      "camera": {"colliderSize": 1, "tpsFOV": 60}})",
                                  "ride.json", t),
                  2);
    });
    EXPECT_FLOAT_EQ(t.bike.boost, PlayerTuning{}.boost);
    EXPECT_FLOAT_EQ(t.bike.boostTime, PlayerTuning{}.boostTime);
    EXPECT_FLOAT_EQ(t.bike.minimumSpeed, 12);
    EXPECT_FLOAT_EQ(t.camera.tpsFOV, 60);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ride.json"), std::string::npos);
    EXPECT_NE(errors[0].find("bike.boost"), std::string::npos);
    EXPECT_NE(errors[1].find("bike.boostTime"), std::string::npos);
}

TEST(RideTuning, roadListsAreTakenWholeOrNotAtAll) {
    struct Case { const char* json; size_t lanes, segments; int rejected; };
    for (auto c : {Case{R"({"laneX": [-3, 3]})", 5, 3, 1},
                   Case{R"({"laneX": [-6, -2, 2, 6]})", 4, 3, 0},
                   Case{R"({"segments": [{"kind": "plain", "length": 30}, {"kind": "tunnel", "length": 30}]})", 5, 3, 1},
                   Case{R"({"segments": [{"kind": "towers", "length": 25}]})", 5, 1, 0},
                   Case{R"([1, 2])", 5, 3, 1}, Case{"{", 5, 3, 1}}) {
        RoadTuning t;
        int rejected = 0;
        errorsOf([&] { rejected = parseRoadTuning(c.json, "road.json", t); });
        EXPECT_EQ(rejected, c.rejected) << c.json;
        EXPECT_EQ(t.laneX.size(), c.lanes) << c.json;
        EXPECT_EQ(t.segments.size(), c.segments) << c.json;
    }
}

TEST(RideTuning, aFileThatIsMissingOrBrokenGivesTheDefaultsAndOneLineNamingIt) {
    test::TempDir dir;
    test::writeFile(dir / "broken.json", R"({"bike": {"boost": 99})");
    for (const char* name : {"absent.json", "broken.json"}) {
        RideTuning t;
        t.bike.boost = -1; // the loader returns fresh defaults, not this
        auto errors = errorsOf([&] { t = loadRideTuning(dir / name); });
        EXPECT_FLOAT_EQ(t.bike.boost, PlayerTuning{}.boost) << name;
        EXPECT_FLOAT_EQ(t.camera.tpsFOV, CameraTuning{}.tpsFOV) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    }
}
