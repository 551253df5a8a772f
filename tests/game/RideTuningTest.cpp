/*
 * Feeds tuning documents, the shipped ones as well as altered or handwritten ones, to the ride,
 * road and ability parsers. Three things are compared: the number of problems returned, the error
 * lines logged, and the values left in the structures. errorsOf collects the log while a parser
 * runs, and everyNumberAs turns a shipped file into one where each number is the same extreme
 * value. Expected defaults mostly come from freshly constructed structures, so changing a default
 * seldom needs an edit here; the lane and segment counts of the road lists are written out.
 */
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "game/RideTuning.h"
#include "tests/support/TestSupport.h"

#include <cstring>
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
    // The sink holds a reference to the local lines, so it has to be gone before this call ends.
    Log::removeSink(sink);
    return lines;
}

// The shipped file with every number replaced by `value`, and the paths of its numeric fields.
std::string everyNumberAs(const std::filesystem::path& file, double value, std::vector<std::string>& fields) {
    Json j = Json::parse(test::readFile(file));
    // A lambda cannot name itself, so it receives itself as self to recurse. Paths grow on the way
    // down: a number boost inside bike gives "bike.boost", the length of the second segment
    // "segments[1].length".
    auto walk = [&](auto& self, Json& node, const std::string& path) -> void {
        if (node.is_number()) {
            node = value;
            fields.push_back(path);
        } else if (node.is_object()) {
            for (auto& [key, child] : node.items()) self(self, child, path.empty() ? key : path + "." + key);
        } else if (node.is_array() && !node.empty() && node[0].is_number()) {
            // A list of numbers counts as one field, because the parser takes or refuses it whole:
            // four numbers in laneX add the single path "laneX". Only the first element decides
            // that the list is numeric.
            for (Json& n : node) n = value;
            fields.push_back(path);
        } else if (node.is_array()) {
            for (size_t i = 0; i < node.size(); i++) self(self, node[i], path + "[" + std::to_string(i) + "]");
        }
    };
    walk(walk, j, "");
    return j.dump();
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
    // The message is evaluated only when the expectation fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(RideTuning, aBadFieldIsNamedWithItsFileAndKeepsItsDefaultWhileTheRestLoads) {
    RideTuning t;
    auto errors = errorsOf([&] {
        // Five values, two of them bad: boost is a string and boostTime is zero. The expected
        // result is therefore 2, and the other three values raise no problem.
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
    // A default road has 5 lanes and 3 segments, so those counts mean the list was refused. Two
    // lanes are too few and four are enough. The kind "tunnel" discards the good entry beside it
    // as well, while one valid "towers" segment replaces all three defaults. A document that is no
    // object, or does not parse, counts as one problem.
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
    // The outer brace is missing, so nothing may be applied, although boost 99 stands complete in
    // the text.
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

// Every tunable has its range: a value that would break the ride is named and keeps its default.
TEST(RideTuning, everyNumberOutOfItsRangeIsNamedAndKeepsItsDefault) {
    struct Case {
        const char* file;
        double value;
    };
    for (const Case c : {Case{"ride.json", -1e30}, Case{"ride.json", 1e30}, Case{"road.json", -1e30}}) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.value));
        std::vector<std::string> fields;
        const std::string text = everyNumberAs(tuningDir() / c.file, c.value, fields);
        // Without enough fields found, the comparisons below would pass while proving almost
        // nothing.
        ASSERT_GE(fields.size(), 8u);
        // Each case parses only one of the two structures; the other keeps its defaults, so the
        // comparisons at the end can run for both.
        RideTuning ride;
        RoadTuning road;
        auto errors = errorsOf([&] {
            if (std::string(c.file) == "ride.json")
                parseRideTuning(text, c.file, ride);
            else
                parseRoadTuning(text, c.file, road);
        });
        ASSERT_EQ(errors.size(), fields.size());
        // Errors and paths are paired by index, so the parser must report problems in the order
        // the walk meets the fields. The spaces around the path keep "bike.boost" from matching a
        // line about "bike.boostTime".
        for (size_t i = 0; i < fields.size(); i++)
            EXPECT_NE(errors[i].find(" " + fields[i] + " "), std::string::npos) << errors[i];
        const RideTuning defaults;
        // Comparing bytes covers every field, including ones added later, without listing them. It
        // works only while these structures hold plain values: a string or vector member would be
        // compared by its pointers, and padding bytes count too.
        EXPECT_EQ(std::memcmp(&ride.bike, &defaults.bike, sizeof defaults.bike), 0);
        EXPECT_EQ(std::memcmp(&ride.camera, &defaults.camera, sizeof defaults.camera), 0);
        EXPECT_EQ(std::memcmp(&ride.engineSound, &defaults.engineSound, sizeof defaults.engineSound), 0);
        const RoadTuning roadDefaults;
        EXPECT_EQ(road.laneX, roadDefaults.laneX);
        EXPECT_FLOAT_EQ(road.segments[0].length, roadDefaults.segments[0].length);
        EXPECT_FLOAT_EQ(road.roadWidth, roadDefaults.roadWidth);
    }
}

// All zero: what the ride moves, divides or eases by keeps its default; the rest may be 0.
TEST(RideTuning, zeroIsRefusedWhereTheRideNeedsMotion) {
    std::vector<std::string> fields;
    const std::string text = everyNumberAs(tuningDir() / "ride.json", 0, fields);
    RideTuning t;
    auto errors = errorsOf([&] { parseRideTuning(text, "ride.json", t); });
    const PlayerTuning bike;
    EXPECT_FLOAT_EQ(t.bike.minimumSpeed, bike.minimumSpeed);
    EXPECT_FLOAT_EQ(t.bike.velocityEasing, bike.velocityEasing);
    EXPECT_FLOAT_EQ(t.bike.boostTime, bike.boostTime);
    EXPECT_FLOAT_EQ(t.bike.mass, bike.mass);
    EXPECT_FLOAT_EQ(t.camera.followDistance, CameraTuning{}.followDistance);
    EXPECT_FLOAT_EQ(t.camera.tpsFOV, CameraTuning{}.tpsFOV);
    EXPECT_EQ(t.bike.colliderSize, bike.colliderSize);
    // Zero is a fine value for these.
    EXPECT_FLOAT_EQ(t.bike.boost, 0);
    EXPECT_FLOAT_EQ(t.bike.YZeroCrossing, 0);
    EXPECT_FLOAT_EQ(t.engineSound.volume, 0);
    // Fewer errors than fields shows that zero is not refused everywhere.
    EXPECT_LT(errors.size(), fields.size());
}

// The abilities' file gives the components what the game was built with; a value that would stop
// the shield or the wave at once (zero seconds) or move the missile backwards keeps its default.
TEST(RideTuning, abilityValuesLoadFromTheirFileAndBadOnesKeepTheirDefaults) {
    auto errors = errorsOf([] {
        const AbilityTuning t = loadAbilityTuning(tuningDir() / "abilities.json");
        EXPECT_FLOAT_EQ(t.shield.activationTime, 6);
        EXPECT_FLOAT_EQ(t.missile.blastRange, 12);
        EXPECT_EQ(t.shockwave.explosionForce, 50);
    });
    EXPECT_TRUE(errors.empty()) << errors.front();

    AbilityTuning t;
    // Three of the five values are refused. The good ones, ahead and blastRange, sit in the same
    // objects as bad ones and must still load, so a refusal reaches no further than its own field.
    errors = errorsOf([&] {
        EXPECT_EQ(parseAbilityTuning(R"({"shield": {"activationTime": 0, "ahead": 4},
                                         "missile": {"Speed": -60, "blastRange": 20},
                                         "shockwave": {"lifetime": 0}})",
                                     "abilities.json", t),
                  3);
    });
    EXPECT_FLOAT_EQ(t.shield.activationTime, ShieldTuning{}.activationTime);
    EXPECT_FLOAT_EQ(t.shield.ahead, 4);
    EXPECT_FLOAT_EQ(t.missile.Speed, MissileTuning{}.Speed);
    EXPECT_FLOAT_EQ(t.missile.blastRange, 20);
    EXPECT_FLOAT_EQ(t.shockwave.lifetime, ShockwaveTuning{}.lifetime);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("shield.activationTime"), std::string::npos) << errors[0];
}
