/*
 * Runs the save tool's entry point inside the test process, with real files in a temporary folder,
 * and checks its exit status and what it prints. Status 0 means success, 1 an input or output file
 * it refuses, with the reason in the text, and 2 a wrong command line. The encode test feeds its
 * output to the game's own decoder as well as to the tool's decode and check commands, so the tool
 * and the game must agree on the format.
 */
#include "progression/SaveTool.h"

#include "progression/PlayerDataJson.h"
#include "progression/SaveFileCodec.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace hl {
namespace {

struct ToolRun {
    int status;
    std::string out;
};

ToolRun run(std::vector<std::string> args) {
    // The tool expects a program name in argv[0], as main does. It is inserted before the pointers
    // are taken, since a later insert could move the strings and leave argv dangling.
    args.insert(args.begin(), "save");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = runSaveTool(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    // Both streams are joined, so a test can look for a message without knowing where it was
    // printed.
    return {status, out + err};
}

TEST(SaveTool, encodeThenDecodeGivesTheRecordTheGameLoads) {
    test::TempDir dir;
    test::writeFile(dir / "in.json", R"({"Diamonds":4321,"hoverBikes":[1,1,0,0,0],"unknown":1})");
    ToolRun e = run({"encode", (dir / "in.json").string(), (dir / "MySaveData.dat").string()});
    ASSERT_EQ(e.status, 0) << e.out;

    PlayerData d;
    std::string reason;
    ASSERT_TRUE(decodeSaveFile(test::readFile(dir / "MySaveData.dat"), d, reason)) << reason;
    EXPECT_EQ(d.Diamonds, 4321);
    EXPECT_EQ(d.levelsUnlocked, 1); // absent keys take defaults

    ToolRun out = run({"decode", (dir / "MySaveData.dat").string()});
    ASSERT_EQ(out.status, 0) << out.out;
    // Parsing the joined output also demands that decode prints nothing besides the JSON on either
    // stream.
    Json printed = Json::parse(out.out);
    EXPECT_EQ(printed["Diamonds"], 4321);
    EXPECT_FALSE(printed.contains("unknown"));

    ToolRun ok = run({"check", (dir / "MySaveData.dat").string()});
    EXPECT_EQ(ok.status, 0);
    EXPECT_NE(ok.out.find("loaded"), std::string::npos) << ok.out;
}

TEST(SaveTool, unreadableInputsExitOneWithTheReason) {
    test::TempDir dir;
    test::writeFile(dir / "bad.dat", "not a save");
    test::writeFile(dir / "bad.json", R"({"Diamonds":"many"})");
    test::writeFile(dir / "good.json", R"({"Diamonds":1})");
    // A FIFO is read without waiting for a writer, and is never replaced by a file.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Within the reader's limit as JSON, but its integers grow when written out plainly.
    std::string wide = R"({"hoverBikes":[)";
    while (wide.size() < kMaxSaveFileBytes - 16) wide += "1e9,";
    // The final 1 avoids a trailing comma. Each "1e9," takes 4 characters but 11 as "1000000000,",
    // so text just under the limit grows to about 2.75 times its size when encoded.
    wide += "1]}";
    test::writeFile(dir / "wide.json", wide);
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"decode", (dir / "bad.dat").string()}, "header"},
        {{"check", (dir / "bad.dat").string()}, "header"},
        {{"check", (dir / "none.dat").string()}, "none.dat"},
        {{"encode", (dir / "bad.json").string(), (dir / "out.dat").string()}, "Diamonds"},
        {{"check", (dir / "fifo").string()}, "not a regular file"},
        {{"decode", (dir / "fifo").string()}, "not a regular file"},
        {{"encode", (dir / "fifo").string(), (dir / "out.dat").string()}, "not a regular file"},
        {{"encode", (dir / "good.json").string(), (dir / "fifo").string()}, "not a regular file"},
        {{"encode", (dir / "good.json").string(), dir.path().string()}, "not a regular file"},
        {{"encode", (dir / "wide.json").string(), (dir / "out.dat").string()}, "over the limit of 1048576"},
    };
    for (const Case& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
    }
    // Several encode cases name out.dat as their target, and a refused input must not leave even a
    // partial file there.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
}

TEST(SaveTool, wrongUsageExitsTwo) {
    for (auto args : {std::vector<std::string>{}, {"decode"}, {"encode", "a"}, {"frobnicate", "x"}})
        EXPECT_EQ(run(args).status, 2);
}

} // namespace
} // namespace hl
