/*
 * Runs the built game as a child process and checks its command line from the outside: the exit
 * status, the text it prints and the JSON it dumps. Where a data folder is named it is a fresh
 * temporary one, into which runGame puts the lesson preferences before the launch. Status 0 stands
 * for a finished run, 1 for output that could not be written and 2 for a run that could not start.
 */
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using hl::test::runGame;

TEST(CommandLineE2E, headlessRunDumpsFramesAndTime) {
    test::TempDir dir;
    auto r = runGame("--headless --frames 600 --seed 7 --data-dir " + dir.path().string() + " --dump " +
                     (dir / "out.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto j = nlohmann::json::parse(test::readFile(dir / "out.json"));
    EXPECT_EQ(j["frames"], 600);
    // Headless time advances by a fixed step: 600 frames come to 10.0 s, so each frame counts 1/60
    // s.
    EXPECT_NEAR(j["time"].get<double>(), 10.0, 0.001);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["platform"], "editor");
}

TEST(CommandLineE2E, badInputExitsWithStatusTwoBeforeTheFirstFrame) {
    test::TempDir dir;
    test::writeFile(dir / "bad.txt", "0.5 log hello\n1 timescale 0.5\n2 frobnicate\n");
    test::writeFile(dir / "badtime.txt", "# comment\nsoon quit\n");
    test::writeFile(dir / "badargs.txt", "1 timescale fast\n");
    struct Case { std::string args, mustSay; };
    // The expected ":N:" is the script line at fault, counted from 1 with comments included:
    // bad.txt has two valid lines before frobnicate, hence :3:, and badtime.txt has a comment
    // before the bad time, hence :2:.
    for (auto c : {Case{"--script " + (dir / "bad.txt").string(), ":3:"}, Case{"--bogus", "--bogus"},
                   Case{"--frames ten", "--frames"}, Case{"--size 12", "--size"},
                   Case{"--autopilot sleepy", "--autopilot wants careful, idle or reckless"},
                   Case{"--script " + (dir / "badtime.txt").string(), ":2:"},
                   Case{"--script " + (dir / "badargs.txt").string(), ":1:"},
                   Case{"--script " + (dir / "missing.txt").string(), "missing.txt"}}) {
        auto r = runGame("--headless --data-dir " + dir.path().string() + " --dump " + (dir / "d.json").string() +
                         " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << c.args << "\n" << r.output;
        // The cases share d.json and none may create it, so a file left by one case fails the
        // later ones too.
        EXPECT_FALSE(std::filesystem::exists(dir / "d.json")) << "ran frames for " << c.args;
        EXPECT_EQ(r.output.find("assets:"), std::string::npos) << "loaded the game first for " << c.args;
    }
}

// The README's command-line block is what --help prints, so neither can drift from the other.
TEST(CommandLineE2E, helpPrintsTheReadmesCommandLineBlock) {
    auto r = runGame("--help");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string readme = test::readFile(std::filesystem::path(HL_TEST_SOURCE_DIR) / "README.md");
    const size_t section = readme.find("\n## Command line\n");
    ASSERT_NE(section, std::string::npos) << "the README has no command-line section";
    // Both searches match a bare fence of four characters, newline included, so open + 4 is the
    // first character of the block. An opening fence with a language tag would be passed over.
    const size_t open = readme.find("```\n", section);
    const size_t close = readme.find("```\n", open + 4);
    ASSERT_NE(close, std::string::npos) << "the command-line section has no block";
    EXPECT_EQ(readme.substr(open + 4, close - open - 4), r.output);
}

// A window asked for where there is no display: one line that says what to do, status 2.
TEST(CommandLineE2E, noDisplaySaysWhatToDoInOneLineAndExitsWithStatusTwo) {
    test::TempDir dir;
    // Unsetting SDL_VIDEODRIVER as well keeps a driver chosen in the caller's environment from
    // standing in for the missing display.
    auto r = runGame("--frames 1 --data-dir " + dir.path().string(),
                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 2) << r.output;
    for (const char* says : {"no window could be opened", "--headless", "--offscreen", "DISPLAY"})
        EXPECT_NE(r.output.find(says), std::string::npos) << says << "\n" << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST(CommandLineE2E, scriptTimesAreUnscaledAndQuitEndsTheRun) {
    test::TempDir dir;
    test::writeFile(dir / "s.txt", "1 timescale 0.5\n3 dump " + (dir / "mid.json").string() + "\n4 quit\n");
    auto r = runGame("--headless --data-dir " + dir.path().string() + " --script " + (dir / "s.txt").string() +
                     " --dump " + (dir / "end.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto mid = nlohmann::json::parse(test::readFile(dir / "mid.json"));
    EXPECT_NEAR(mid["unscaledTime"].get<double>(), 3.0, 0.02);
    // One second at full speed and two at half speed make 1 + 2 * 0.5 = 2.0 s of scaled time. The
    // 0.02 tolerance leaves room for one frame of 1/60 s.
    EXPECT_NEAR(mid["time"].get<double>(), 2.0, 0.02);
    auto end = nlohmann::json::parse(test::readFile(dir / "end.json"));
    EXPECT_NEAR(end["unscaledTime"].get<double>(), 4.0, 0.02);
    EXPECT_EQ(end["timeScale"], 0.5);
}

// What was asked for at exit and could not be written is a failed run, not a quiet success.
TEST(CommandLineE2E, outputThatCannotBeWrittenFailsTheRun) {
    test::TempDir dir;
    // The space in the name is why the paths below are in single quotes; the folder is never
    // created.
    std::string missing = (dir / "no such folder").string();
    struct Case { std::string args, mustSay; };
    for (auto c : {Case{"--dump '" + missing + "/out.json'", "out.json"},
                   Case{"--screenshot '" + missing + "/shot.png'", "shot.png"}}) {
        auto r = runGame("--headless --frames 2 --data-dir " + dir.path().string() + " " + c.args);
        EXPECT_EQ(r.status, 1) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << c.args << "\n" << r.output;
    }
}
