#include "app/BuildVersion.h"
#include "app/CommandLine.h"
#include "app/RunRecorder.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace hl::test {
namespace {

InputRecording read_back(const std::filesystem::path& p) {
    InputRecording r;
    std::string why;
    EXPECT_TRUE(InputRecording::decode(readFile(p), r, why)) << why;
    return r;
}

// What a run starts from is taken before it reads anything; the file is replaced every few
// seconds of frames, so a run that never reaches its end still leaves what came before.
TEST(RunRecorder, keepsTheStartAndWritesAsItGoes) {
    TempDir dir;
    Application::setPersistentDataPath(dir / "data");
    std::filesystem::create_directories(dir / "data");
    writeFile(dir / "data" / "prefs.json", R"({"isSound": {"int": 1}})");
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--size", "800x600", "--disable", "enemies,traffic", "--level", "2"}, cl, error));
    Input::reset();
    const auto file = dir / "run.rec";
    {
        RunRecorder rec(file.string());
        rec.begin(cl, 77, "android");
        const InputRecording start = read_back(file);
        EXPECT_EQ(start.version, buildVersion());
        EXPECT_EQ(start.platform, "android");
        EXPECT_EQ(start.seed, 77u);
        ASSERT_NE(start.setting("size"), nullptr);
        EXPECT_EQ(*start.setting("size"), "800x600");
        EXPECT_EQ(*start.setting("disable"), "traffic,enemies");
        EXPECT_EQ(*start.setting("level"), "2");
        ASSERT_EQ(start.files.size(), 1u);
        EXPECT_EQ(start.files[0].first, "prefs.json");

        for (uint32_t frame = 0; frame < RunRecorder::kWriteEveryFrames + 10; frame++) {
            rec.setFrame(frame);
            rec.recordFrameTime(1.0f / 60.0f);
            if (frame % 100 == 0) Input::feedKey("A", frame % 200 == 0);
            rec.afterFrame(frame + 1);
        }
        rec.recordCommand("spawn Enemy1 1 -8");
        // No finish: as if the game crashed here. The last write was at frame 600.
    }
    const InputRecording crashed = read_back(file);
    EXPECT_EQ(crashed.endFrame, RunRecorder::kWriteEveryFrames);
    ASSERT_EQ(crashed.events.size(), 1u + 6u); // one frame time (it never changed), six presses
    EXPECT_EQ(crashed.events[0].kind, InputEvent::Kind::FrameTime);
    EXPECT_EQ(crashed.events[6].frame, 500u);
    EXPECT_EQ(crashed.names[crashed.events[6].name], "A");
    EXPECT_FALSE(crashed.events[6].down);
    Input::feedKey("B", true); // the recorder is gone: nobody hears it
    Input::reset();
}

TEST(RunRecorder, finishWritesTheWholeRun) {
    TempDir dir;
    Application::setPersistentDataPath(dir.path());
    const auto file = dir / "run.rec";
    RunRecorder rec(file.string());
    rec.begin(CommandLine{}, 1, "editor");
    rec.setFrame(3);
    Input::feedTouch(2, {5, 6}, TouchPhase::Began);
    rec.recordCommand("damage 10");
    ASSERT_TRUE(rec.finish(4));
    const InputRecording r = read_back(file);
    EXPECT_EQ(r.endFrame, 4u);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0].kind, InputEvent::Kind::Touch);
    EXPECT_EQ(r.events[0].frame, 3u);
    EXPECT_EQ(r.events[1].kind, InputEvent::Kind::Command);
    EXPECT_EQ(r.names[r.events[1].name], "damage 10");
    EXPECT_TRUE(r.files.empty());
    Input::reset();
}

// The commands a replay runs again are those that are not heard as input and that act on the run.
TEST(RunRecorder, recordsOnlyTheCommandsThatAreNotInput) {
    for (const char* fed : {"key", "mouse", "touch", "tilt", "click", "drag", "quit", "dump", "screenshot", "log"})
        EXPECT_FALSE(RunRecorder::recordsCommand(fed)) << fed;
    for (const char* acts : {"spawn", "damage", "fuel", "set", "endrun", "timescale", "focus", "level", "ad", "date"})
        EXPECT_TRUE(RunRecorder::recordsCommand(acts)) << acts;
}

} // namespace
} // namespace hl::test
