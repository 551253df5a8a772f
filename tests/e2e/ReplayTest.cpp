#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace hl;
using nlohmann::json;

namespace {

// An endless run with a fight (a sentient that catches up, speaks and is shot), pickups, all three
// abilities that need a sentient ahead, steering, boost, a revive after the tank runs dry and a
// crash at the end: recorded, then played back.
const char* kRun = "1 click buttonPlay\n"
                   "4 key down D\n4.6 key up D\n5 key down LeftShift\n5.2 key up LeftShift\n"
                   "6 spawn Enemy1 1 -8\n6.5 spawn FuelTank bike 30\n7 spawn Diamond bike 40\n"
                   "7 mouse down 612 430\n9 mouse up 612 430\n"
                   "10 key down E\n10.1 key up E\n11 key down A\n11.5 key up A\n12 key down F\n12.1 key up F\n"
                   "14 fuel 0\n15 click buttonReviveMe\n"
                   "18 spawn Enemy2 2 -8\n20 key down Q\n20.1 key up Q\n22 mouse down 668 430\n24 mouse up 668 430\n"
                   "26 key down S\n27 key up S\n28 damage 1000\n32 quit\n";

// What must come out the same: the bike, the level, the wanted level, the traffic, the results,
// and with them the sentients, the abilities and the save record.
const char* kSections[] = {"player", "level", "wanted", "traffic", "results", "enemies", "abilities", "frames"};

TEST(ReplayE2E, aRecordedRunReplaysToTheSameEnd) {
    test::TempDir dir;
    test::writeFile(dir / "run.txt", kRun);
    const std::string data = (dir / "data").string();
    std::filesystem::create_directories(data);
    // A save with the three powerups unlocked: the replay must start from it, not from a fresh one.
    test::writeFile(dir / "record.json", R"({"isShieldUnlocked": true, "isMissileUnlocked": true, "isEmpUnlocked": true})");
    ASSERT_EQ(std::system((std::string(HL_BINARY) + " save encode " + (dir / "record.json").string() + " " + data +
                           "/MySaveData.dat").c_str()),
              0);
    const test::GameRun rec = test::runGame("--headless --seed 5 --data-dir " + data + " --script " +
                                            (dir / "run.txt").string() + " --record " + (dir / "run.rec").string() +
                                            " --dump " + (dir / "played.json").string());
    ASSERT_EQ(rec.status, 0) << rec.output;
    const json played = json::parse(test::readFile(dir / "played.json"));
    // The run had what it was meant to have.
    EXPECT_GE(played["player"]["enemiesKilled"].get<int>(), 1);
    EXPECT_TRUE(played["player"]["revived"].get<bool>());
    for (const char* a : {"shield", "missile", "emp"}) EXPECT_EQ(played["abilities"][a]["timesUsed"], 1) << a;
    EXPECT_EQ(played["results"]["shown"], 1);
    EXPECT_EQ(played["screen"], "GameOver");
    const std::string save = test::readFile(dir / "data" / "MySaveData.dat");

    const test::GameRun back =
        test::runGame("--headless --replay " + (dir / "run.rec").string() + " --dump " + (dir / "replayed.json").string());
    ASSERT_EQ(back.status, 0) << back.output;
    const json replayed = json::parse(test::readFile(dir / "replayed.json"));
    for (const char* s : kSections) EXPECT_EQ(replayed[s], played[s]) << s;
    EXPECT_EQ(replayed["data"]["playerData"], played["data"]["playerData"]);
    EXPECT_EQ(replayed["errors"], 0) << back.output;
    // The replay played in a folder of its own: the player's save is as the run left it.
    EXPECT_EQ(test::readFile(dir / "data" / "MySaveData.dat"), save);
}

// A recording of another build, a damaged one and a replay given its own seed are refused before
// the first frame, with the file and the reason.
TEST(ReplayE2E, refusesAnotherBuildADamagedFileAndASeedOfItsOwn) {
    test::TempDir dir;
    const std::string good = (dir / "good.rec").string();
    ASSERT_EQ(test::runGame("--headless --frames 3 --data-dir " + dir.path().string() + " --record " + good).status, 0);
    std::string bytes = test::readFile(good);
    const size_t version = bytes.find("1.0.0+");
    ASSERT_NE(version, std::string::npos);
    std::string other = bytes;
    other[version] = '7';
    test::writeFile(dir / "other.rec", other);
    test::writeFile(dir / "cut.rec", bytes.substr(0, bytes.size() / 2));

    struct Case { std::string args; std::string said; } cases[] = {
        {"--replay " + (dir / "other.rec").string(), (dir / "other.rec").string() + ": recorded by version 7.0.0+"},
        {"--replay " + (dir / "cut.rec").string(), (dir / "cut.rec").string() + ": the file "},
        {"--replay " + (dir / "none.rec").string(), "none.rec"},
        {"--headless --seed 3 --replay " + good, "--seed cannot be given with --replay"},
    };
    for (const Case& c : cases) {
        const test::GameRun r = test::runGame(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    }
}

} // namespace
