/*
 * Checks that RunReplay rebuilds the recorded start of a run from a file, and refuses recordings
 * it could not play the same. Each test writes an encoded InputRecording to a temporary folder,
 * then calls load() and, if that succeeds, prepare(), which fills a CommandLine. No frames are
 * played here.
 */
#include "app/BuildVersion.h"
#include "app/CommandLine.h"
#include "app/RunReplay.h"
#include "engine/platform/Application.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace hl::test {
namespace {

// A recording this build accepts, since it carries the build's own version. The refusal test
// spoils one thing in each copy, so the refusal can have just that cause.
InputRecording made_here() {
    InputRecording r;
    r.version = buildVersion();
    r.platform = "ios";
    r.seed = 9;
    // Size stays first, because the out-of-range case below overwrites settings[0].
    r.settings = {{"size", "640x480"}, {"level", "3"}, {"clock", "2026-02-03 04:05:06"}};
    r.files = {{"MySaveData.dat", "save bytes"}, {"prefs.json", "{}"}};
    r.endFrame = 10;
    return r;
}

// The start the recording brings replaces the command line's, in a folder of the replay's own
// that goes when the replay does.
TEST(RunReplay, startsFromWhatWasRecordedInAFolderOfItsOwn) {
    TempDir dir;
    InputRecording r = made_here();
    r.settings.emplace_back("remote-config-text", R"({"level1": {"time": 90}})");
    r.settings.emplace_back("ads", R"({"ReviveMe": {"ready": true}})");
    writeFile(dir / "run.rec", r.encode());
    // Declared outside the block so that the path can still be checked after the replay is
    // destroyed.
    std::filesystem::path folder;
    {
        RunReplay replay;
        std::string error;
        ASSERT_TRUE(replay.load((dir / "run.rec").string(), error)) << error;
        CommandLine cl;
        // A folder given by the player, which prepare() must replace so that the replay does not
        // run on the player's own data.
        cl.dataDir = (dir / "players").string();
        ASSERT_TRUE(replay.prepare(cl, error)) << error;
        folder = replay.dataFolder();
        EXPECT_EQ(cl.dataDir, folder.string());
        EXPECT_EQ(cl.platform, "ios");
        EXPECT_EQ(cl.seed, 9u);
        EXPECT_EQ(cl.width, 640);
        EXPECT_EQ(cl.level, 3);
        EXPECT_EQ(readFile(folder / "MySaveData.dat"), "save bytes");
        // The recording holds the configuration as text; the command line gets the path of a file
        // with that text, inside the replay's folder.
        EXPECT_EQ(readFile(cl.remoteConfig), R"({"level1": {"time": 90}})");
        EXPECT_EQ(std::filesystem::path(cl.remoteConfig).parent_path(), folder);
        EXPECT_EQ(readFile(cl.ads), R"({"ReviveMe": {"ready": true}})");
        const LocalDateTime now = Application::localNow();
        // Packs the date into one number: 2026 * 10000 + 2 * 100 + 3 = 20260203.
        EXPECT_EQ(now.year * 10000 + now.month * 100 + now.day, 20260203);
        EXPECT_EQ(now.second, 6);
        // The clock override is shared by the whole process, so it is cleared here to keep the
        // recorded date out of later tests.
        Application::setClockOverride(nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// What the replay cannot play the same, or would not have let a player type, is refused.
TEST(RunReplay, refusesWhatItCannotPlayTheSame) {
    TempDir dir;
    struct Case { const char* what; InputRecording r; const char* said; };
    InputRecording other = made_here();
    other.version = "0.1.0+abc";
    InputRecording fetched = made_here();
    fetched.settings.emplace_back("remote-config-url", "https://example.com/levels");
    InputRecording badOption = made_here();
    badOption.settings[0].second = "99999x2";
    InputRecording badPlatform = made_here();
    badPlatform.platform = "console";
    Case cases[] = {
        {"another build", other, "recorded by version 0.1.0+abc"},
        {"a fetched configuration", fetched, "fetches nothing"},
        {"an option out of range", badOption, "--size wants"},
        {"an unknown platform", badPlatform, "platform 'console'"},
    };
    for (Case& c : cases) {
        writeFile(dir / "run.rec", c.r.encode());
        RunReplay replay;
        CommandLine cl;
        std::string error;
        // Either step may be the one that refuses; prepare() is not reached when load() fails.
        const bool ok = replay.load((dir / "run.rec").string(), error) && replay.prepare(cl, error);
        EXPECT_FALSE(ok) << c.what;
        // Matching the reason keeps a case from passing when it was refused for something else.
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
} // namespace hl::test
