#include "engine/platform/AtomicFile.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

namespace hl {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> entries(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename());
    return out;
}

TEST(AtomicFile, writeReplacesWholeAndLeavesNoTemporary) {
    test::TempDir dir;
    auto file = dir / "save.dat";
    ASSERT_TRUE(writeFileAtomic(file, "first version, rather long"));
    ASSERT_TRUE(writeFileAtomic(file, std::string("sec\0nd", 6)));
    std::string back;
    ASSERT_TRUE(readWholeFile(file, back));
    EXPECT_EQ(back, std::string("sec\0nd", 6));
    EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{"save.dat"});

    ASSERT_TRUE(writeFileAtomic(file, ""));
    ASSERT_TRUE(readWholeFile(file, back));
    EXPECT_EQ(back, "");
}

TEST(AtomicFile, failedWriteKeepsTheOldFileAndSaysWhy) {
    test::TempDir dir;
    auto file = dir / "save.dat";
    ASSERT_TRUE(writeFileAtomic(file, "old"));

    // The target is a folder: the rename fails after the temporary was written.
    fs::create_directory(dir / "folder");
    test::writeFile(dir / "folder" / "x", "keep me");
    std::string error;
    EXPECT_FALSE(writeFileAtomic(dir / "folder", "new", &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_EQ(test::readFile(dir / "folder" / "x"), "keep me");

    // No such folder at all.
    error.clear();
    EXPECT_FALSE(writeFileAtomic(dir / "missing" / "save.dat", "new", &error));
    EXPECT_FALSE(error.empty());

    EXPECT_EQ(test::readFile(file), "old");
    std::set<fs::path> names;
    for (auto& n : entries(dir.path()))
        names.insert(n);
    EXPECT_EQ(names, (std::set<fs::path>{"save.dat", "folder"}));
}

TEST(AtomicFile, readReportsMissingFilesAndFolders) {
    test::TempDir dir;
    std::string out = "untouched", error;
    EXPECT_FALSE(readWholeFile(dir / "none", out, &error));
    EXPECT_NE(error.find("none"), std::string::npos);
    EXPECT_FALSE(readWholeFile(dir.path(), out, &error));
    EXPECT_EQ(out, "untouched");
}

TEST(AtomicFile, keepAsideNeverOverwritesAndKeepsTheNewest) {
    test::TempDir dir;
    auto file = dir / "save.dat";
    std::vector<fs::path> kept;
    for (int i = 0; i < 5; ++i) {
        test::writeFile(file, "bad " + std::to_string(i));
        fs::path aside = keepFileAside(file, 3);
        ASSERT_FALSE(aside.empty()) << i;
        EXPECT_EQ(aside.parent_path(), dir.path());
        EXPECT_EQ(aside.filename().string().rfind("save.dat.bad-", 0), 0u) << aside;
        EXPECT_FALSE(fs::exists(file));
        kept.push_back(aside);
    }
    // Within one second the names differ by a serial; the three newest remain, with their bytes.
    std::set<std::string> left;
    for (auto& n : entries(dir.path()))
        left.insert(test::readFile(dir / n.string()));
    EXPECT_EQ(left, (std::set<std::string>{"bad 2", "bad 3", "bad 4"}));
    EXPECT_TRUE(fs::exists(kept.back()));

    // Other files of the folder are never touched, and a missing file is a reported failure.
    test::writeFile(dir / "other.dat.bad-20200101-000000", "other");
    EXPECT_TRUE(keepFileAside(file, 3).empty());
    EXPECT_EQ(test::readFile(dir / "other.dat.bad-20200101-000000"), "other");
}

} // namespace
} // namespace hl
