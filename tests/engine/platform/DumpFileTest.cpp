#include "engine/core/Dump.h"
#include "engine/platform/DumpFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace hl;
namespace fs = std::filesystem;

namespace {

// The dump goes where the atomic writer would put it: a file or through a symlink to its target,
// and never into a FIFO (which would stop the frame loop) or a folder.
TEST(DumpFile, writesFilesAndSymlinkTargetsAndRefusesTheRest) {
    DumpRegistry::add("dumpFileTest", [](Json& s) {
        s["ok"] = true;
        s["name"] = std::string("caf\xC3"); // cut short: not UTF-8
    });
    test::TempDir dir;
    test::writeFile(dir / "old.json", "old");
    test::writeFile(dir / "target.json", "old");
    fs::create_symlink(dir / "target.json", dir / "link.json");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    struct Case {
        const char* path;
        bool written;
        const char* holder; // the file that holds the dump when written
    };
    const Case cases[] = {
        {"new.json", true, "new.json"},
        {"old.json", true, "old.json"},
        {"link.json", true, "target.json"},
        {"fifo", false, nullptr},
        {"folder", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(writeDumpFile((dir / c.path).string()), c.written);
        if (!c.written) continue;
        const Json dump = Json::parse(test::readFile(dir / c.holder));
        EXPECT_EQ(dump["dumpFileTest"]["ok"], true);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    DumpRegistry::remove("dumpFileTest");
}

} // namespace
