// The UI motions sampled from the real binary's dumps over time, the desktop quit and the
// screenshot key.
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace hl;
using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60;

float out_quad(float x) { return 1 - (1 - x) * (1 - x); }

// One game on its own data folder; `sample` adds dump lines every `step` seconds over [from, to).
struct MotionGame {
    test::TempDir dir;
    std::ostringstream script;
    std::vector<float> times;

    void line(float t, const std::string& command) { script << t << " " << command << "\n"; }
    void sample(float from, float to, float step) {
        for (float t = from; t < to - 1e-4f; t += step) {
            char name[32];
            std::snprintf(name, sizeof name, "m%06d.json", int(std::lround(t * 1000)));
            line(t, "dump " + (dir / name).string());
            times.push_back(t);
        }
    }
    test::GameRun run(const std::string& options) {
        test::writeFile(dir / "script.txt", script.str());
        return test::runGame("--headless --seed 3 --disable traffic,enemies --data-dir " +
                             (dir / "data").string() + " --script " + (dir / "script.txt").string() + " " +
                             options);
    }
    // The motion entry of the object named `name` in the dump taken at `t`; null when not listed.
    json motion(float t, const std::string& name) const {
        char file[32];
        std::snprintf(file, sizeof file, "m%06d.json", int(std::lround(t * 1000)));
        json d = json::parse(test::readFile(dir / file));
        for (const json& m : d["motion"])
            if (m["name"] == name) return m;
        return nullptr;
    }
    // Every sample of [from, to) of one value: (time, value).
    std::vector<std::pair<float, float>> series(float from, float to, const std::string& name,
                                                const std::function<float(const json&)>& value) const {
        std::vector<std::pair<float, float>> out;
        for (float t : times)
            if (t >= from - 1e-4f && t < to - 1e-4f) {
                json m = motion(t, name);
                EXPECT_FALSE(m.is_null()) << name << " is not listed at " << t;
                if (!m.is_null()) out.emplace_back(t, value(m));
            }
        return out;
    }
};

// The times at which a two-valued series changes, each the middle of its sampling step.
std::vector<float> changes(const std::vector<std::pair<float, float>>& s) {
    std::vector<float> at;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i].second != s[i - 1].second) at.push_back((s[i].first + s[i - 1].first) / 2);
    return at;
}

// In the menus: the daily reward's button pulses (1.2 in 0.25 s, back in 0.25 s, then its 2 s
// delay) and the reward dot blinks every half second of real time, also while the game's time
// scale is 0; in the garage the drag hand sways to ±80 and the lock bobs 50 around its place; the
// selected level's ring turns by its rate times the time.
TEST(MotionE2E, eachMenuMotionFollowsItsLawOverTime) {
    MotionGame g;
    g.line(0.5f, "click buttonRewards");
    g.sample(0.6f, 5.6f, 0.05f);
    g.line(5.7f, "timescale 0");
    g.sample(5.8f, 8.3f, 0.05f);
    g.line(8.4f, "timescale 1");
    g.line(8.5f, "click buttonOk11");
    g.line(9, "click buttonToScreen1");
    g.line(9.1f, "click buttonNextHoverBike"); // a bike not owned: its lock shows
    g.sample(9.2f, 12.2f, 0.05f);
    g.line(12.3f, "click buttonToScreen0");
    g.line(12.5f, "click buttonGameMode");
    g.line(13, "click buttonLevels");
    g.sample(14, 16, 0.25f);
    g.line(16.1f, "quit");
    test::GameRun r = g.run("--date 2026-12-31");
    ASSERT_EQ(r.status, 0) << r.output;

    // The pulse, enabled with the pop-up at 0.5 s.
    const float t0 = 0.5f;
    auto pulse = [&](float t) {
        const float p = t - t0 - 2;
        if (p < 0) return 1.0f;
        const float c = std::fmod(p, 2.25f);
        if (c < 0.25f) return 1 + 0.2f * out_quad(c / 0.25f);
        if (c < 0.5f) return 1.2f - 0.2f * out_quad((c - 0.25f) / 0.25f);
        return 1.0f;
    };
    float biggest = 0;
    for (auto [t, scale] :
         g.series(0.6f, 8.3f, "buttonDailyReward1", [](const json& m) { return m["scale"].get<float>(); })) {
        // Paused from 5.7 s: the pulse goes on in real time.
        EXPECT_NEAR(scale, pulse(t), 0.035f) << t;
        biggest = std::max(biggest, scale);
    }
    EXPECT_NEAR(biggest, 1.2f, 0.01f);

    // The dot: all or nothing, one change every half second, with the game running and paused.
    for (auto [from, to] : {std::pair{0.6f, 5.6f}, std::pair{5.8f, 8.3f}}) {
        auto dot = g.series(from, to, "RewardDot", [](const json& m) { return m["alpha"].get<float>(); });
        for (auto [t, a] : dot)
            EXPECT_TRUE(a == 0 || a == 1) << t << " " << a;
        std::vector<float> at = changes(dot);
        ASSERT_GE(at.size(), 4u) << from;
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_NEAR(at[i] - at[i - 1], 0.5f, 0.05f + kFrame) << at[i];
    }

    // The garage, opened at 9 s: the hand ends each move at +80 then −80 every 0.9 s; the lock
    // (at y 365), shown at 9.1 s, at 415 then 315 every 0.8 s.
    const float g0 = 9, l0 = 9.1f;
    for (int k = 1; k <= 3; ++k) {
        const float end = g0 + 0.9f * float(k);
        json hand = g.motion(std::round((end - 0.05f) * 20) / 20, "DragHand");
        ASSERT_FALSE(hand.is_null()) << end;
        EXPECT_NEAR(hand["anchoredPosition"][0].get<float>(), k % 2 ? 80 : -80, 4) << end;
    }
    for (int k = 1; k <= 3; ++k) {
        const float end = l0 + 0.8f * float(k);
        json lock = g.motion(std::round((end - 0.05f) * 20) / 20, "iconLock");
        ASSERT_FALSE(lock.is_null()) << end;
        EXPECT_NEAR(lock["anchoredPosition"][1].get<float>(), k % 2 ? 415 : 315, 4) << end;
    }

    // The ring: 60 degrees a second clockwise, 15 between samples a quarter second apart.
    auto ring = g.series(14, 16, "rotateMe", [](const json& m) { return m["rotationZ"].get<float>(); });
    ASSERT_GE(ring.size(), 6u);
    for (size_t i = 1; i < ring.size(); ++i) {
        float turned = ring[i].second - ring[i - 1].second;
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        EXPECT_NEAR(turned, -15, 0.5f) << ring[i].first;
    }
}

// In a run low on fuel the fuel bar's halo breathes between 0.1 and 0.9, one fade per 0.4 s of
// game time, and holds still while the game is paused.
TEST(MotionE2E, theLowFuelHaloBreathesInGameTime) {
    MotionGame g;
    g.line(1, "click buttonPlay");
    g.line(5, "fuel 300");
    g.sample(5.1f, 7.1f, 0.05f);
    g.line(7.2f, "timescale 0");
    g.sample(7.3f, 8.3f, 0.1f);
    g.line(8.4f, "quit");
    test::GameRun r = g.run("");
    ASSERT_EQ(r.status, 0) << r.output;
    auto halo = g.series(5.1f, 7.1f, "FuelLowGlow", [](const json& m) { return m["alpha"].get<float>(); });
    ASSERT_FALSE(halo.empty());
    // The turning points of the fades, 0.4 s apart, at the two alphas.
    std::vector<std::pair<float, float>> turns;
    for (size_t i = 1; i + 1 < halo.size(); ++i) {
        const float a = halo[i - 1].second, b = halo[i].second, c = halo[i + 1].second;
        if ((b >= a && b > c) || (b <= a && b < c)) turns.push_back(halo[i]);
    }
    ASSERT_GE(turns.size(), 3u);
    for (size_t i = 0; i < turns.size(); ++i) {
        EXPECT_TRUE(std::fabs(turns[i].second - 0.9f) < 0.05f || std::fabs(turns[i].second - 0.1f) < 0.05f)
            << turns[i].first << " " << turns[i].second;
        if (i > 0) EXPECT_NEAR(turns[i].first - turns[i - 1].first, 0.4f, 0.05f + kFrame);
    }
    auto paused = g.series(7.3f, 8.3f, "FuelLowGlow", [](const json& m) { return m["alpha"].get<float>(); });
    ASSERT_FALSE(paused.empty());
    for (auto [t, a] : paused)
        EXPECT_EQ(a, paused[0].second) << t;
}

} // namespace

namespace {

// QUIT on the desktop's menu asks; QUIT again saves and ends the game with status 0 then and
// there (the script would run on to 30 s). A fresh start writes no save of its own, so the file
// is the quit's; the next start reads it back.
TEST(MotionE2E, quitFromTheDesktopMenuAsksThenSavesAndExitsCleanly) {
    MotionGame g;
    g.line(1, "click buttonQuit");
    g.sample(1.5f, 1.6f, 0.1f);
    g.line(2, "click buttonQuitConfirm");
    g.line(30, "quit");
    test::GameRun r = g.run("--dump " + (g.dir / "exit.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    json asked = json::parse(test::readFile(g.dir / "m001500.json"));
    EXPECT_EQ(asked["ui"]["texts"]["quitMessage"], "Leave the game? Your progress is saved.");
    EXPECT_EQ(asked["screen"], "Menu");
    json exit = json::parse(test::readFile(g.dir / "exit.json"));
    EXPECT_LT(exit["unscaledTime"].get<float>(), 2.5f);
    EXPECT_EQ(exit["errors"], 0) << r.output;
    EXPECT_NE(test::readFile(g.dir / "data" / "analytics.jsonl").find(R"("screen":"Exit")"),
              std::string::npos);
    const std::filesystem::path save = g.dir / "data" / "MySaveData.dat";
    ASSERT_TRUE(std::filesystem::exists(save));
    EXPECT_EQ(test::runGame("save check " + save.string()).status, 0);

    test::GameRun back = test::runGame("--headless --frames 2 --data-dir " + (g.dir / "data").string() +
                                       " --dump " + (g.dir / "back.json").string());
    ASSERT_EQ(back.status, 0) << back.output;
    json d = json::parse(test::readFile(g.dir / "back.json"));
    EXPECT_EQ(d["data"]["playerData"], exit["data"]["playerData"]);
    for (auto& e : std::filesystem::directory_iterator(g.dir / "data")) // read back whole, nothing set aside
        EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
}

// U on the desktop: the frame as a PNG in the data folder's screenshots/, named by the local date
// and time; held for several frames within one second it keeps one file.
TEST(MotionE2E, theScreenshotKeyWritesAPngNamedByTheDateAndTime) {
    MotionGame g;
    g.line(1, "key down U");
    g.line(1.2f, "key up U");
    g.line(1.5f, "quit");
    test::writeFile(g.dir / "script.txt", g.script.str());
    test::GameRun r =
        test::runGame("--offscreen --size 320x180 --date 2026-12-31 --data-dir " + (g.dir / "data").string() +
                      " --script " + (g.dir / "script.txt").string());
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.output.find("null backend"), std::string::npos) << "no offscreen renderer here: " << r.output;
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(g.dir / "data" / "screenshots"))
        files.push_back(e.path().filename().string());
    ASSERT_EQ(files, std::vector<std::string>{"hoverlane-2026-12-31-12-00-00.png"});
    const std::string png = test::readFile(g.dir / "data" / "screenshots" / files[0]);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

} // namespace
