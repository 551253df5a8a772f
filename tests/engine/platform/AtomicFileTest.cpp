/*
 * Checks atomic file writes, whole and size-limited reads, and the moving aside of bad files, each
 * test working on real files in its own temporary folder. Failures come from two sources: paths
 * that cannot be written, such as a folder or a missing parent, and a hook that makes one chosen
 * write step fail with an errno. After a failure the tests read the folder back, so a leftover
 * temporary shows up as well as a damaged target. A hook stays in place until it is replaced, so
 * whoever sets it has to clear it before the next write that should work.
 */
#include "engine/platform/AtomicFile.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {
namespace {

namespace fs = std::filesystem;

// Gives bare names in the order of directory_iterator, which is unspecified. Callers therefore
// compare the result directly only when one entry is expected, and otherwise use its size or go
// through a set.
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
    // The length of 6 keeps the embedded NUL, where the literal alone would end at "sec". The text
    // is also shorter than the first one, so a tail left from the old contents would show.
    ASSERT_TRUE(writeFileAtomic(file, std::string("sec\0nd", 6)));
    std::string back;
    ASSERT_TRUE(readWholeFile(file, back));
    EXPECT_EQ(back, std::string("sec\0nd", 6));
    EXPECT_EQ(entries(dir.path()), std::vector<fs::path>{"save.dat"});

    // Empty data is a valid file, and reading it has to clear `back`, which still holds six bytes.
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
    // The file inside shows that a refused write neither removes nor empties the folder in its
    // way.
    test::writeFile(dir / "folder" / "x", "keep me");
    std::string error;
    EXPECT_FALSE(writeFileAtomic(dir / "folder", "new", &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_EQ(test::readFile(dir / "folder" / "x"), "keep me");

    // No such folder at all.
    error.clear();
    // The text was cleared first, so anything in it now comes from this call.
    EXPECT_FALSE(writeFileAtomic(dir / "missing" / "save.dat", "new", &error));
    EXPECT_FALSE(error.empty());

    EXPECT_EQ(test::readFile(file), "old");
    // A set makes the comparison independent of listing order, and a temporary left by either
    // failed write would be an extra name.
    std::set<fs::path> names;
    for (auto& n : entries(dir.path()))
        names.insert(n);
    EXPECT_EQ(names, (std::set<fs::path>{"save.dat", "folder"}));
}

TEST(AtomicFile, readReportsMissingFilesAndFolders) {
    test::TempDir dir;
    // The preset text shows whether a failed read clears or partly fills its output.
    std::string out = "untouched", error;
    EXPECT_FALSE(readWholeFile(dir / "none", out, &error));
    EXPECT_NE(error.find("none"), std::string::npos);
    // On Linux a folder can be opened for reading and fails only when read, so a successful open
    // is not enough.
    EXPECT_FALSE(readWholeFile(dir.path(), out, &error));
    EXPECT_EQ(out, "untouched");
}

TEST(AtomicFile, keepAsideNeverOverwritesAndKeepsTheNewest) {
    test::TempDir dir;
    auto file = dir / "save.dat";
    std::vector<fs::path> kept;
    // Five rounds with a limit of 3 mean that "bad 0" and "bad 1" have to be dropped.
    for (int i = 0; i < 5; ++i) {
        test::writeFile(file, "bad " + std::to_string(i));
        fs::path aside = keepFileAside(file, 3);
        ASSERT_FALSE(aside.empty()) << i;
        EXPECT_EQ(aside.parent_path(), dir.path());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(aside.filename().string().rfind("save.dat.bad-", 0), 0u) << aside;
        EXPECT_FALSE(fs::exists(file));
        kept.push_back(aside);
    }
    // Within one second the names differ by a serial; the three newest remain, with their bytes.
    std::set<std::string> left;
    // Contents are compared instead of names because the names depend on the clock.
    for (auto& n : entries(dir.path()))
        left.insert(test::readFile(dir / n.string()));
    EXPECT_EQ(left, (std::set<std::string>{"bad 2", "bad 3", "bad 4"}));
    EXPECT_TRUE(fs::exists(kept.back()));

    // Other files of the folder are never touched, and a missing file is a reported failure.
    test::writeFile(dir / "other.dat.bad-20200101-000000", "other");
    // The last round moved save.dat away, so there is nothing to keep and the empty path reports
    // it.
    EXPECT_TRUE(keepFileAside(file, 3).empty());
    EXPECT_EQ(test::readFile(dir / "other.dat.bad-20200101-000000"), "other");
}

// Makes one step of every atomic write fail with `code` while it lives.
struct FailingStep {
    // The lambda copies `step` and `code`, as it is called after the constructor has returned.
    // Returning 0 lets a step go on, and any other value is the errno it fails with.
    FailingStep(WriteStep step, int code) {
        setWriteFaultHook([=](WriteStep s, const fs::path&) { return s == step ? code : 0; });
    }
    // Clearing in the destructor also covers a test that leaves early through an ASSERT.
    ~FailingStep() { setWriteFaultHook({}); }
};

TEST(AtomicFile, aFailureAtAnyStepLeavesFileAndBackupAsTheyWere) {
    struct Case { WriteStep step; int code; const char* reason; };
    // EIO is used for two steps, which shows that the reason follows the errno while the step is
    // reported separately.
    for (auto c : {Case{WriteStep::CreateTemp, EACCES, "no permission"}, Case{WriteStep::Write, ENOSPC, "disk full"},
                   Case{WriteStep::Flush, EIO, "disk error"}, Case{WriteStep::Replace, EROFS, "read-only"},
                   Case{WriteStep::FlushFolder, EIO, "disk error"}}) {
        SCOPED_TRACE(writeStepName(c.step));
        test::TempDir dir;
        auto file = dir / "save.dat";
        const WriteOptions backup{.keepBackup = true};
        // Two writes are needed to have both a file and a backup: the first has nothing to back
        // up, the second turns "one" into the backup of "two".
        ASSERT_TRUE(writeFileAtomic(file, "one", backup));
        ASSERT_TRUE(writeFileAtomic(file, "two", backup));
        WriteFailure failure;
        {
            // The inner scope ends the fault before the recovery write below.
            FailingStep failing(c.step, c.code);
            EXPECT_FALSE(writeFileAtomic(file, "three", backup, &failure));
        }
        EXPECT_EQ(failure.step, c.step);
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_NE(failure.message.find("save.dat"), std::string::npos) << failure.message;
        EXPECT_EQ(test::readFile(file), "two");
        EXPECT_EQ(test::readFile(dir / "save.dat.bak"), "one");
        // The two entries are save.dat and save.dat.bak.
        EXPECT_EQ(entries(dir.path()).size(), 2u) << "a temporary was left";

        // Once the fault clears, the next write goes through and the replaced file is the backup.
        ASSERT_TRUE(writeFileAtomic(file, "three", backup));
        EXPECT_EQ(test::readFile(file), "three");
        EXPECT_EQ(test::readFile(dir / "save.dat.bak"), "two");
    }
}

// With no earlier file there is nothing to fall back on, so undoing the write means an empty
// folder: no new.dat, no backup and no temporary.
TEST(AtomicFile, aFirstWriteWhoseFolderCannotBeFlushedLeavesNoFile) {
    test::TempDir dir;
    FailingStep failing(WriteStep::FlushFolder, EIO);
    EXPECT_FALSE(writeFileAtomic(dir / "new.dat", "data", WriteOptions{.keepBackup = true}));
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST(AtomicFile, writesThroughSymlinksAndRefusesWhatIsNotAFile) {
    test::TempDir dir;
    fs::create_directory(dir / "real");
    test::writeFile(dir / "real" / "save.dat", "old");
    // A relative link target counts from the folder of the link, not from the working directory,
    // and the writer has to resolve it that way.
    fs::create_symlink("real/save.dat", dir / "link.dat");
    ASSERT_TRUE(writeFileAtomic(dir / "link.dat", "new", WriteOptions{.keepBackup = true}));
    // A rename onto the link itself would turn it into a regular file and leave real/save.dat with
    // the old bytes.
    EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
    EXPECT_EQ(test::readFile(dir / "real" / "save.dat"), "new");
    EXPECT_EQ(test::readFile(dir / "real" / "save.dat.bak"), "old");
    // The backup path is resolved through the link as well, so a reader looks where the writer put
    // it.
    EXPECT_EQ(backupPathOf(dir / "link.dat"), dir / "real" / "save.dat.bak");

    // A FIFO stands for any device node: it stays what it is.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", dir / "to-fifo");
    // These two links point at each other, so following them never reaches a file and has to end
    // in an error.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    for (const char* name : {"fifo", "to-fifo", "loop-a"}) {
        std::string error;
        EXPECT_FALSE(writeFileAtomic(dir / name, "x", &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
}

TEST(AtomicFile, aReplacedFileKeepsItsPermissions) {
    test::TempDir dir;
    auto file = dir / "prefs.json";
    test::writeFile(file, "{}");
    // A rename brings the temporary's own mode with it, so the mode of the old file has to be
    // carried over on purpose.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomic(file, "{ }"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, readsOnlyRegularFilesWithinTheirLimitWithoutBlocking) {
    test::TempDir dir;
    // Opening a FIFO for reading normally waits for a writer. None exists here, so a blocking open
    // would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    test::writeFile(dir / "big", std::string(2000, 'x'));
    struct Case { std::string name; ReadStatus status; std::string mustSay; };
    // The name "." joined to the folder is the folder itself. A missing file has its own status,
    // so a caller can tell absence from a failed read.
    for (auto c : {Case{"fifo", ReadStatus::Failed, "not a regular file"}, Case{".", ReadStatus::Failed, "not a regular file"},
                   Case{"none", ReadStatus::Missing, "none"},
                   Case{"big", ReadStatus::Failed, "2000 bytes, over the limit of 1000 bytes"}}) {
        std::string out = "untouched", error;
        EXPECT_EQ(readFileLimited(dir / c.name, 1000, out, error), c.status) << c.name;
        EXPECT_NE(error.find(c.mustSay), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out, "untouched") << c.name;
    }
    std::string out, error;
    // The limit is inclusive: 2000 bytes pass a limit of 2000.
    EXPECT_EQ(readFileLimited(dir / "big", 2000, out, error), ReadStatus::Ok) << error;
    EXPECT_EQ(out.size(), 2000u);
}

} // namespace
} // namespace hl
