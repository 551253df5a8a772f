// The menus driven through the real binary: --headless --script --dump --data-dir.
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;

namespace {

// What one run leaves behind for the checks. `dump` stays a JSON null when the run wrote no dump
// file.
struct Game {
    int status;
    std::string output;
    nlohmann::json dump;
};

// Runs the game on `dataDir` with the script lines and returns the dump written at exit.
Game play(const std::filesystem::path& dataDir, const std::string& script, const std::string& extra = "") {
    // The script and the dump lie beside the data folder and take its name: root/data gives
    // root/data-script.txt and root/data-dump.json. Nothing of the test's own ends up among the
    // game's files, and the data folder need not exist yet.
    std::filesystem::path scriptFile = dataDir.parent_path() / (dataDir.filename().string() + "-script.txt");
    std::filesystem::path dumpFile = dataDir.parent_path() / (dataDir.filename().string() + "-dump.json");
    // Tests call this twice on one folder, and both calls use the same dump name. Without the
    // removal, a second run that stopped before its dump would be judged by the first run's state.
    std::filesystem::remove(dumpFile);
    test::writeFile(scriptFile, script);
    test::GameRun run = test::runGame("--headless --data-dir " + dataDir.string() + " --script " +
                                      scriptFile.string() + " --dump " + dumpFile.string() + " " + extra);
    Game g{run.status, run.output, nullptr};
    // With exceptions turned off, a damaged dump gives a discarded value instead of a throw, so
    // the caller still gets the status and the output to report.
    if (std::filesystem::exists(dumpFile))
        g.dump = nlohmann::json::parse(test::readFile(dumpFile), nullptr, false);
    return g;
}

// GoogleTest builds a new fixture for each test, so every test has its own root and two of them
// never share a save. Inside one test, repeated calls of play() on `data` act as successive starts
// by the same player.
class MenusE2E : public ::testing::Test {
protected:
    // Must stay above `data`, whose initializer reads it: members are initialized in the order of
    // their declaration.
    test::TempDir root;
    std::filesystem::path data = root / "data";
};

TEST_F(MenusE2E, aFreshStartOpensTheMenuOnTheFirstBikeAndCountsEveryStart) {
    // A script line is a time in seconds followed by a command, so this run quits after one second
    // in the menu.
    auto first = play(data, "1 quit\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.dump["screen"], "Menu");
    EXPECT_EQ(first.dump["prefs"]["Session"], 1);
    EXPECT_EQ(first.dump["garage"]["HBID"], 0);
    EXPECT_EQ(first.dump["ui"]["texts"]["hoverbikeName"], "SPARROW") << first.dump["ui"].dump();
    EXPECT_EQ(first.dump["ui"]["texts"]["diamonds"], "500");
    EXPECT_EQ(first.dump["errors"], 0) << first.output;

    // The same folder again: Session can only read 2 if the first start's count was kept there.
    auto second = play(data, "1 quit\n");
    EXPECT_EQ(second.dump["prefs"]["Session"], 2);
    EXPECT_EQ(second.dump["screen"], "Menu");
}

TEST_F(MenusE2E, soundAndMusicSwitchesAreKeptAcrossStarts) {
    // The settings pop-up is opened first, and half a second passes before the switch in it is
    // clicked.
    auto g = play(data, "1 click buttonSettings\n1.5 click buttonSound\n2 quit\n");
    ASSERT_EQ(g.status, 0) << g.output;
    EXPECT_EQ(g.dump["prefs"]["isSound"], 1);
    EXPECT_EQ(g.dump["screen"], "Menu"); // the pop-up does not change the screen

    // Sound is not touched in this run, so its 1 must come from the run before. Music is clicked
    // twice, which brings it back to 0.
    g = play(data, "1 click buttonSettings\n1.5 click buttonMusic\n2 click buttonMusic\n2.5 quit\n");
    EXPECT_EQ(g.dump["prefs"]["isSound"], 1);
    EXPECT_EQ(g.dump["prefs"]["isMusic"], 0);
    EXPECT_TRUE(g.dump["prefs"].contains("ENEMYDIALOGUE"));
}

TEST_F(MenusE2E, theGarageWrapsAroundAndShowsTheLockAndPriceOfABikeNotOwned) {
    // One click comes before the dump at 2 s and four after it. HBID goes from 0 to 1 for the
    // dump, and the fifth click is back at 0, so the selection wraps after five steps.
    auto g = play(data, "1 click buttonToScreen1\n1.5 click buttonNextHoverBike\n2 dump " +
                            (root / "locked.json").string() +
                            "\n2.2 click buttonNextHoverBike\n2.4 click buttonNextHoverBike\n"
                            "2.6 click buttonNextHoverBike\n2.8 click buttonNextHoverBike\n3.2 quit\n");
    ASSERT_EQ(g.status, 0) << g.output;
    // Written in the middle of the run by the script's own dump command, while g.dump holds the
    // state at exit.
    auto locked = nlohmann::json::parse(test::readFile(root / "locked.json"));
    EXPECT_EQ(locked["screen"], "Garage");
    EXPECT_EQ(locked["garage"]["HBID"], 1);
    EXPECT_EQ(locked["ui"]["texts"]["hoverbikeName"], "KESTREL");
    EXPECT_EQ(locked["ui"]["texts"]["buttonPurchaseCost"], "1500");
    EXPECT_EQ(locked["ui"]["texts"]["LockedCaption"], "LOCKED");
    EXPECT_EQ(g.dump["garage"]["HBID"], 0);
    // The caption goes away with the locked bike: the selection is back on bike 0, which a new
    // player owns.
    EXPECT_FALSE(g.dump["ui"]["texts"].contains("LockedCaption"));
}

TEST_F(MenusE2E, buyingABikeForTheWholeBalanceSavesItAndSelectsIt) {
    // No run has made the data folder yet, and the encoded save has to be in it before the game
    // starts.
    std::filesystem::create_directories(data);
    // The balance equals the price of bike 1 exactly, the edge where a purchase is still allowed
    // and leaves 0.
    test::writeFile(root / "record.json", R"({"Diamonds": 1500})");
    // The game's own encoder makes the save, so the test needs to know only the record's fields
    // and not the file's format.
    std::string encode = std::string(HL_BINARY) + " save encode " + (root / "record.json").string() + " " +
                         (data / "MySaveData.dat").string();
    ASSERT_EQ(std::system(encode.c_str()), 0);

    auto g = play(data, "1 click buttonToScreen1\n1.5 click buttonNextHoverBike\n2 click buttonPurchase\n"
                        "2.5 click buttonToScreen0\n3 quit\n");
    ASSERT_EQ(g.status, 0) << g.output;
    EXPECT_EQ(g.dump["data"]["playerData"]["Diamonds"], 0);
    EXPECT_EQ(g.dump["prefs"]["lastAvailableSelectedHoverBike"], 1);
    EXPECT_EQ(g.dump["garage"]["HBID"], 1);
    EXPECT_EQ(g.dump["ui"]["texts"]["hoverbikeName"], "KESTREL");

    // The dump shows what the game held in memory. Decoding the file shows that the purchase
    // reached the disk as well.
    std::string decode = std::string(HL_BINARY) + " save decode " + (data / "MySaveData.dat").string() +
                         " > " + (root / "saved.json").string();
    ASSERT_EQ(std::system(decode.c_str()), 0);
    auto saved = nlohmann::json::parse(test::readFile(root / "saved.json"));
    EXPECT_EQ(saved["hoverBikes"][1], 1);
    EXPECT_EQ(saved["Diamonds"], 0);
    EXPECT_NE(test::readFile(data / "analytics.jsonl").find("Bike Purchased"), std::string::npos);
}

TEST_F(MenusE2E, aBikeTooExpensiveIsNotBought) {
    // A new player has 500 diamonds and the bike costs 1500, so the click on the purchase button
    // must change nothing.
    auto g = play(
        data, "1 click buttonToScreen1\n1.5 click buttonNextHoverBike\n2 click buttonPurchase\n2.5 quit\n");
    ASSERT_EQ(g.status, 0) << g.output;
    EXPECT_EQ(g.dump["data"]["playerData"]["Diamonds"], 500);
    EXPECT_EQ(g.dump["data"]["playerData"]["hoverBikes"][1], 0);
    // No save file at all: neither the start nor the refused purchase wrote one.
    EXPECT_FALSE(std::filesystem::exists(data / "MySaveData.dat"));
}

TEST_F(MenusE2E, playTurnsTheDiskDrivesOffAndStartsTheRunWithinThreeSeconds) {
    // The dump comes 0.6 s after the click, while the disks are still turning and the screen is
    // still the menu. The quit comes 3 s after the click, which is the limit the test sets.
    auto g = play(data, "1 click buttonPlay\n1.6 dump " + (root / "turning.json").string() + "\n4 quit\n");
    ASSERT_EQ(g.status, 0) << g.output;
    auto turning = nlohmann::json::parse(test::readFile(root / "turning.json"));
    EXPECT_EQ(turning["screen"], "Menu");
    EXPECT_GT(turning["garage"]["diskYaw"].get<double>(), 1.0);
    EXPECT_EQ(g.dump["screen"], "Gameplay");
    EXPECT_FALSE(g.dump["garage"]["preparingExit"]);
    // The disks end a quarter turn from the start; the tolerance leaves room for a last step that
    // stops just beside 90.
    EXPECT_NEAR(g.dump["garage"]["diskYaw"].get<double>(), 90, 0.2);
}

} // namespace
