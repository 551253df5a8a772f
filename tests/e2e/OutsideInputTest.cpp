// What comes from outside the game (its files, its script, a full or read-only disk) gets a clear
// message or a notice, never a crash or a hang, and never costs the player what was saved.
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace hl;
using hl::test::runGame;
using nlohmann::json;

namespace {

// The path goes between the quotes as it is, without escaping, so it must not itself contain a
// single quote.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Plays one run to its end on a dry tank, skips the revive and dumps the results.
const char* kRunToResults = "1 click buttonPlay\n8 fuel 25\n11.5 click buttonSkipReviveMe\n13 dump DUMP\n13.1 quit\n";

// The script and the dump go to `work`, apart from `dataDir`, so a run can still be driven and its
// results read when the disk under `dataDir` takes no writes. Each call overwrites `run.txt`, so
// the calls must follow one another; a separate `dumpName` keeps each run's results.
test::GameRun playToResults(const std::filesystem::path& dataDir, const std::filesystem::path& work,
                            const std::string& dumpName) {
    std::string script = kRunToResults;
    // The search is case-sensitive: it passes over the lower-case `dump` command and finds the
    // placeholder after it.
    script.replace(script.find("DUMP"), 4, (work / dumpName).string());
    test::writeFile(work / "run.txt", script);
    return runGame("--headless --seed 5 --data-dir " + quoted(dataDir) + " --script " + quoted(work / "run.txt"));
}

} // namespace

TEST(OutsideInputE2E, badScriptsAreRefusedWithTheirLineBeforeTheFirstFrame) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "folder.txt");
    // Opening a FIFO for reading blocks until a writer comes, and none does here, so the type has
    // to be checked before a plain open.
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    struct Case { std::string name, text, mustSay; };
    const Case cases[] = {
        {"lower.txt", "1 key down leftshift\n", ":1: key: unknown key 'leftshift'"},
        {"short.txt", "# keys\n1 key down LShift\n", ":2: key: unknown key 'LShift'"},
        {"none.txt", "1 key up NoSuchKey\n", ":1: key: unknown key 'NoSuchKey'"},
        {"nan.txt", "nan quit\n", ":1:"},
        {"far.txt", "1e300 quit\n", ":1:"},
        {"long.txt", "1 log " + std::string(1 << 20, 'x') + "\n", ":1: line is longer"},
        {"binary.txt", std::string("1 \x01\xff\x7f\n", 6), ":1: unknown command"},
        {"fifo.txt", "", "not a regular file"},
        {"folder.txt", "", "not a regular file"},
    };
    for (const Case& c : cases) {
        // The FIFO and the folder must be left alone here: writing would wait for a reader on the
        // one and fail on the other.
        if (!c.text.empty()) test::writeFile(dir / c.name, c.text);
        auto r = runGame("--headless --data-dir " + quoted(dir.path()) + " --dump " + quoted(dir / "d.json") +
                         " --script " + quoted(dir / c.name));
        EXPECT_EQ(r.status, 2) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << c.name << "\n" << r.output;
        // The cases share this dump path, so a file written by one of them would fail the later
        // ones as well.
        EXPECT_FALSE(std::filesystem::exists(dir / "d.json")) << "ran frames for " << c.name;
    }
}

TEST(OutsideInputE2E, runLengthsAndSizesOutOfRangeAreRefused) {
    test::TempDir dir;
    for (std::string args : {"--frames -1", "--frames 99999999999999", "--seconds 1e300", "--size 0x0",
                             "--size 100000x100000", "--seed abc"}) {
        auto r = runGame("--headless --data-dir " + quoted(dir.path()) + " " + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        // The text before the first space is the option's name, so for `--size 0x0` the message
        // has to mention `--size`.
        EXPECT_NE(r.output.find(args.substr(0, args.find(' '))), std::string::npos) << args << "\n" << r.output;
    }
}

// Settings edited by hand: a tilt sensitivity no slider can set and a start count at its limit.
TEST(OutsideInputE2E, wildSettingsAreClampedAndTheRideStaysFinite) {
    test::TempDir dir;
    // 1e37 still fits a float, whose largest value is about 3.4e38, so it can be read as a finite
    // number and only overflow in later arithmetic. 2147483647 is the largest 32-bit int: adding
    // one to it would overflow.
    test::writeFile(dir / "prefs.json",
                    R"({"TiltSensitivity": {"float": 1e37}, "Session": {"int": 2147483647}, "CONTROL": {"int": 0}})");
    test::writeFile(dir / "s.txt", "1 click buttonPlay\n5 tilt 0.4\n9 dump " + (dir / "d.json").string() + "\n9.1 quit\n");
    auto r = runGame("--headless --platform android --data-dir " + quoted(dir.path()) + " --script " +
                     quoted(dir / "s.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    json d = json::parse(test::readFile(dir / "d.json"));
    EXPECT_EQ(d["prefs"]["Session"], 2147483647);
    EXPECT_EQ(d["prefs"]["TiltSensitivity"], 1.0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(std::isfinite(d["player"]["position"][axis].get<double>())) << d["player"]["position"];
    EXPECT_TRUE(std::isfinite(d["player"]["currentFuel"].get<double>()));
}

TEST(OutsideInputE2E, aPrefsFileThatIsAFifoNeitherHangsTheStartNorIsReplaced) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "prefs.json").c_str(), 0600), 0);
    auto r = runGame("--headless --frames 5 --data-dir " + quoted(dir.path()));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
    int fifos = 0;
    // `rfind` with position 0 matches only at the start of the name. Each entry adds 1 only if it
    // has the set-aside prefix and is still a FIFO, so the total of 1 shows that the original was
    // renamed, not copied or deleted.
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        fifos += e.path().filename().string().rfind("prefs.json.bad-", 0) == 0 && std::filesystem::is_fifo(e.path());
    EXPECT_EQ(fifos, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "prefs.json"));
}

// The files the game writes go where the save's would: a FIFO given to --dump neither stops the
// frame loop nor is written into, and the script's dump through a symlink replaces its target.
TEST(OutsideInputE2E, dumpsRefuseWhatIsNotAFileAndWriteThroughSymlinks) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    test::writeFile(dir / "target.json", "old");
    std::filesystem::create_symlink(dir / "target.json", dir / "link.json");
    test::writeFile(dir / "s.txt", "0.05 dump " + (dir / "link.json").string() + "\n");
    // One run covers both ways of dumping: the script's goes through the link while the frames
    // run, and the `--dump` one meets the FIFO.
    auto r = runGame("--headless --frames 10 --data-dir " + quoted(dir.path()) + " --script " + quoted(dir / "s.txt") +
                     " --dump " + quoted(dir / "fifo"));
    // The refused dump gives status 1, unlike the 2 expected for bad arguments and scripts, and
    // the script's dump must still have been written.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("not a regular file"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.json"));
    // Replacing the link itself would leave `old` in the target, which does not parse as JSON.
    EXPECT_TRUE(json::parse(test::readFile(dir / "target.json")).contains("frames")) << r.output;
}

// A real small filesystem, filled and then made read-only: the files stay as they were, the
// player is told, and once there is room again the next run saves.
TEST(OutsideInputE2E, aFullOrReadOnlyDiskKeepsTheSaveAndSaysSo) {
    test::TempDir dir;
    const auto disk = dir / "disk";
    std::filesystem::create_directory(disk);
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs; skipped";
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); skipped";
    // Created only once the mount has succeeded, so a skipped test unmounts nothing. A failed
    // ASSERT returns early and still runs the destructor, and being declared after `dir` it runs
    // before that folder's own. MNT_DETACH detaches the mount even while something on it is in
    // use.
    struct Unmount {
        std::filesystem::path p;
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{disk};
    const auto data = disk / "data";
    std::filesystem::create_directory(data);

    auto first = playToResults(data, dir.path(), "first.json");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(json::parse(test::readFile(dir / "first.json"))["data"]["playerData"]["timesPlayed"], 1);
    // The exact bytes of the one successful run, against which every later state of the disk is
    // compared.
    const std::string save = test::readFile(data / "MySaveData.dat"), prefs = test::readFile(data / "prefs.json");

    // Full: a filler takes every block left.
    {
        FILE* filler = std::fopen((disk / "filler").c_str(), "w");
        ASSERT_NE(filler, nullptr);
        std::string block(4096, 'f');
        // Without the flush, stdio would hold data in its buffer and a full disk would show up
        // late. The loop ends at the first write that fails, and the file stays behind to keep the
        // space taken.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    struct Case { const char* what; const char* reason; };
    // The order matters: the filler can be removed only while the disk is still writable, and it
    // has to go so that the second pass fails for being read-only and not for being full.
    for (auto c : {Case{"full", "disk full"}, Case{"read-only", "read-only"}}) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "read-only") {
            std::filesystem::remove(disk / "filler");
            ASSERT_EQ(::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
        }
        auto r = playToResults(data, dir.path(), "failed.json");
        ASSERT_EQ(r.status, 0) << r.output;
        json d = json::parse(test::readFile(dir / "failed.json"));
        EXPECT_EQ(d["screen"], "GameOver");
        EXPECT_EQ(d["data"]["saveFailure"], c.reason) << r.output;
        // 2 in both passes: neither failed run reaches the disk, so each starts from the saved
        // count of 1 and adds its own.
        EXPECT_EQ(d["data"]["playerData"]["timesPlayed"], 2); // the game ran on with the run counted
        EXPECT_EQ(d["notice"]["text"], std::string("Progress could not be saved: ") + c.reason);
        EXPECT_EQ(test::readFile(data / "MySaveData.dat"), save);
        EXPECT_EQ(test::readFile(data / "prefs.json"), prefs);
    }

    // Room again: the next run saves.
    ASSERT_EQ(::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    auto last = playToResults(data, dir.path(), "last.json");
    ASSERT_EQ(last.status, 0) << last.output;
    EXPECT_EQ(json::parse(test::readFile(dir / "last.json"))["data"]["saveFailure"], "");
    EXPECT_NE(test::readFile(data / "MySaveData.dat"), save);
    // The backup is the first run's save byte for byte, as the two failed runs left nothing in
    // between.
    EXPECT_EQ(test::readFile(data / "MySaveData.dat.bak"), save);
}
