#include "RideFixture.h"

#include "engine/core/Log.h"
#include "ride/GhostRider.h"
#include "ride/GhostTrack.h"
#include "services/RunResult.h"
#include "services/Settings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace hl::test {
namespace {

// The ride with a ghost beside it, wired to the run as the game wires it; the model is a bare
// object standing for the translucent bike.
struct GhostFixture : RideFixture {
    GhostRider* ghost = nullptr;
    int modelsMade = 0;

    GhostFixture() { makeGhost(); }
    void makeGhost() {
        GameObject& go = scene.createObject("Ghost");
        ghost = &go.addComponent<GhostRider>();
        ghost->makeModel = [this](int id, Transform& parent) {
            modelsMade++;
            return &scene.createObject("GhostBike" + std::to_string(id), &parent);
        };
    }
    // Every run from the same place, as the road puts the bike at its start.
    void startRun(int level = 0) {
        bike->transform().setPosition({0, 0, 0});
        bike->transform().setEulerAngles({0, 0, 0});
        ghost->runStarting(level, 0);
        RideFixture::startRun();
    }
    void endRun(int distance, int level = 0) {
        RunResult r;
        r.distanceTravelled = distance;
        r.level = level;
        ghost->runEnded(r);
    }
    std::filesystem::path file() const { return dir / GhostRider::kFileName; }
};

TEST(GhostTrack, followsItsSamplesAndEndsWithTheLast) {
    GhostTrack t;
    t.sampleSeconds = 0.5f;
    t.samples = {{0, 0, 0, 350, 0}, {2, 0, 10, 10, 0}, {2, 0, 20, 10, 5}};
    struct Case { float seconds; bool there; float x, z, yaw; };
    const Case cases[] = {
        {0, true, 0, 0, 350},      {0.25f, true, 1, 5, 0}, // yaw along the shorter arc, through 0
        {0.75f, true, 2, 15, 10}, {1.0f, true, 2, 20, 10}, {1.01f, false, 0, 0, 0}, {-0.1f, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GhostTrack::Sample s;
        ASSERT_EQ(t.at(c.seconds, s), c.there) << c.seconds;
        if (!c.there) continue;
        EXPECT_NEAR(s.x, c.x, 1e-4f) << c.seconds;
        EXPECT_NEAR(s.z, c.z, 1e-4f) << c.seconds;
        EXPECT_NEAR(std::fmod(s.yaw + 360, 360), c.yaw, 1e-3f) << c.seconds;
    }
    GhostTrack none;
    GhostTrack::Sample s;
    EXPECT_FALSE(none.at(0, s));
}

TEST(GhostTrack, readsBackWhatItWritesAndRefusesTheRest) {
    GhostTrack t;
    t.hoverBikeId = 3;
    t.distance = 1234;
    t.samples = {{1, 2, 3, 4, 5}, {-1.5f, 0.25f, 1e6f, 359, -10}};
    const std::string good = t.encode();
    GhostTrack back;
    std::string why;
    ASSERT_TRUE(GhostTrack::decode(good, back, why)) << why;
    EXPECT_EQ(back.hoverBikeId, 3);
    EXPECT_EQ(back.distance, 1234);
    ASSERT_EQ(back.samples.size(), 2u);
    EXPECT_EQ(back.samples[1].z, 1e6f);

    auto with = [&](size_t at, float f) {
        std::string b = good;
        std::memcpy(b.data() + at, &f, 4);
        return b;
    };
    std::string wrongBike = good;
    wrongBike[16] = 9;
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a ghost track"},
        {good.substr(0, good.size() - 1), "not the 2 samples"},
        {good + "xxxx", "not the 2 samples"},
        {with(12, 0), "sample step"},
        {with(good.size() - 4, std::numeric_limits<float>::infinity()), "not a finite position"},
        {wrongBike, "is no bike"},
        {std::string(GhostTrack::kMaxFileBytes + 1, 'x'), "over"},
    };
    for (const auto& [bytes, reason] : cases) {
        GhostTrack out;
        EXPECT_FALSE(GhostTrack::decode(bytes, out, why)) << reason;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
}

// The first endless run sets the best; the next rides beside its path, second by second; only a
// longer run replaces it, in the data folder too.
TEST(GhostRider, theLongestEndlessRunRidesBesideTheNext) {
    GhostFixture f;
    f.startRun();
    EXPECT_FALSE(f.ghost->shown()); // no best run yet
    f.key("D", true);
    std::vector<glm::vec3> path;
    for (int i = 0; i < 3 * 60; i++) {
        f.step();
        if (i % 30 == 29) path.push_back(f.position());
    }
    f.key("D", false);
    f.endRun(120);
    ASSERT_TRUE(std::filesystem::exists(f.file()));
    EXPECT_EQ(f.ghost->best().distance, 120);
    const float riddenSeconds = f.ghost->best().samples.size() * 0.1f; // the start's delay and 3 s
    EXPECT_NEAR(riddenSeconds, 3 + int(CameraScript::kStartDelay / RideFixture::kFrame + 2) * RideFixture::kFrame, 0.11f);

    // The next run: the ghost where the bike was at the same time of the last run.
    f.startRun();
    EXPECT_EQ(f.modelsMade, 1);
    for (int i = 0; i < 3 * 60; i++) {
        f.step();
        if (i % 30 == 29 && i < 150) {
            ASSERT_TRUE(f.ghost->shown()) << i;
            const glm::vec3 g = f.ghost->transform().position();
            const glm::vec3 then = path[size_t(i / 30)];
            EXPECT_NEAR(g.x, then.x, 0.3f) << i;
            EXPECT_NEAR(g.z, then.z, 0.5f) << i;
        }
    }
    const std::string before = readFile(f.file());
    f.endRun(119);
    EXPECT_EQ(readFile(f.file()), before);
    EXPECT_EQ(f.ghost->best().distance, 120);
    f.startRun();
    f.seconds(1);
    f.endRun(500);
    EXPECT_NE(readFile(f.file()), before);

    // Read again by a new ghost, as at the next start of the game.
    f.scene.destroy(f.ghost->gameObject());
    f.step();
    f.makeGhost();
    f.step();
    EXPECT_EQ(f.ghost->best().distance, 500);
}

// A level is no endless run: nothing is sampled or shown. The switch in the settings hides the
// ghost but the run still counts towards the best.
TEST(GhostRider, levelsAndTheSwitchLeaveItUnseen) {
    GhostFixture f;
    f.startRun();
    f.seconds(2);
    f.endRun(100);

    f.startRun(2);
    f.seconds(1);
    EXPECT_FALSE(f.ghost->recording());
    EXPECT_FALSE(f.ghost->shown());
    f.endRun(900, 2);
    EXPECT_EQ(f.ghost->best().distance, 100);

    Settings::toggleGhost();
    ASSERT_FALSE(Settings::ghostOn());
    f.startRun();
    f.seconds(1);
    EXPECT_FALSE(f.ghost->shown());
    EXPECT_GT(f.ghost->samplesRecorded(), 5u);
    Settings::toggleGhost();
    f.seconds(0.5f);
    EXPECT_TRUE(f.ghost->shown());
}

// A damaged file is said in the log and ridden by no ghost; the next best run replaces it.
TEST(GhostRider, aDamagedFileIsIgnoredAndReplaced) {
    GhostFixture f;
    writeFile(f.file(), std::string("HLGHOST1") + std::string(40, '\x7f'));
    std::string said;
    const int sink = Log::addSink([&](LogLevel, const std::string& line) { said += line; });
    f.scene.destroy(f.ghost->gameObject());
    f.step();
    f.makeGhost();
    f.step();
    Log::removeSink(sink);
    EXPECT_NE(said.find(GhostRider::kFileName), std::string::npos) << said;
    EXPECT_TRUE(f.ghost->best().samples.empty());
    f.startRun();
    f.seconds(1);
    EXPECT_FALSE(f.ghost->shown());
    f.endRun(10);
    GhostTrack back;
    std::string why;
    EXPECT_TRUE(GhostTrack::decode(readFile(f.file()), back, why)) << why;
}

} // namespace
} // namespace hl::test
