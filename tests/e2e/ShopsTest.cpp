// The upgrades screen driven through the real binary, from a prepared save to the save after a restart.
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;

namespace {

// Each test has its own temporary folder: scripts, dumps and the plain save records sit in its
// root, and the game's data folder lies below it, so a second play() in the same test meets the
// save the first one left.
class ShopsE2E : public ::testing::Test {
protected:
    // Writes the script to a file, runs the binary on it to the end and returns the state it
    // dumped. `name` keeps the files of several runs in one test apart.
    nlohmann::json play(const std::string& script, const std::string& name) {
        const auto scriptFile = root / (name + ".txt");
        const auto dumpFile = root / (name + ".json");
        test::writeFile(scriptFile, script);
        test::GameRun run = test::runGame("--headless --data-dir " + data.string() + " --script " +
                                          scriptFile.string() + " --dump " + dumpFile.string());
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(run.status, 0) << run.output;
        // A run that wrote no dump gives a null json instead of a parse exception.
        return std::filesystem::exists(dumpFile) ? nlohmann::json::parse(test::readFile(dumpFile)) : nlohmann::json();
    }
    test::TempDir root;
    // Built from `root`, so it must stay declared after it.
    std::filesystem::path data = root / "data";
};

// The speed card costs 100 at level 1 and 200 at level 2: 200 diamonds buy one level, a double
// tap buys no second, and the next level, 100 short, buys nothing.
TEST_F(ShopsE2E, anUpgradeBoughtWithDiamondsIsShownAndKeptAfterARestart) {
    // The encode command writes the save in here before the game has run once.
    std::filesystem::create_directories(data);
    test::writeFile(root / "record.json", R"({"Diamonds": 200})");
    const std::string encode = std::string(HL_BINARY) + " save encode " + (root / "record.json").string() + " " +
                               (data / "MySaveData.dat").string();
    ASSERT_EQ(std::system(encode.c_str()), 0);

    const auto open = (root / "open.json").string();
    // The two clicks at 2.2 and 2.25 are the double tap. The pop-up is then opened again, and the
    // click at 4 tries level 2 with 100 of the 200 diamonds it costs.
    auto g = play("1 click buttonToScreen2\n1.5 click buttonUpgradePopUp1\n2 dump " + open +
                      "\n2.2 click buttonUpgrade\n2.25 click buttonUpgrade\n3.5 click buttonUpgradePopUp1\n"
                      "4 click buttonUpgrade\n5 quit\n",
                  "buy");
    auto popUp = nlohmann::json::parse(test::readFile(open));
    const auto& texts = popUp["ui"]["texts"];
    EXPECT_EQ(texts["UpgradePopUp.title"], "SPEED") << texts.dump();
    EXPECT_EQ(texts["UpgradePopUp.totalUpgradePoints1"], "88.0");
    EXPECT_EQ(texts["UpgradePopUp.upgradePoints1"], "+6.0");
    EXPECT_EQ(texts["UpgradePopUp.cost"], "100");
    EXPECT_EQ(texts["buttonUpgrade1.upgradeLevel"], "1/5");

    EXPECT_EQ(g["data"]["playerData"]["Diamonds"], 100);
    // The stored level counts from 0 and the card from 1, so a stored 1 shows as "2/5".
    EXPECT_EQ(g["data"]["playerData"]["Speed"][0], 1);
    EXPECT_EQ(g["ui"]["texts"]["buttonUpgrade1.upgradeLevel"], "2/5") << g["ui"]["texts"].dump();
    EXPECT_EQ(g["ui"]["texts"]["buttonUpgrade1.cost"], "200");
    EXPECT_EQ(g["ui"]["visible"]["UpgradePopUp.self"], false);
    const std::string events = test::readFile(data / "analytics.jsonl");
    // First and last occurrence coincide when there is at most one purchase event. Both are npos
    // when there is none, which the next check rules out.
    EXPECT_EQ(events.find("\"Speed Upgrade\""), events.rfind("\"Speed Upgrade\"")) << events;
    EXPECT_NE(events.find("\"Speed Upgrade\""), std::string::npos) << events;

    // A new process on the same data folder, so what it shows can only come from the save.
    auto again = play("1 click buttonToScreen2\n1.5 quit\n", "restart");
    EXPECT_EQ(again["data"]["playerData"]["Diamonds"], 100);
    EXPECT_EQ(again["ui"]["texts"]["buttonUpgrade1.upgradeLevel"], "2/5");
    const std::string decode = std::string(HL_BINARY) + " save decode " + (data / "MySaveData.dat").string() +
                               " > " + (root / "saved.json").string();
    ASSERT_EQ(std::system(decode.c_str()), 0);
    auto saved = nlohmann::json::parse(test::readFile(root / "saved.json"));
    EXPECT_EQ(saved["Diamonds"], 100);
    EXPECT_EQ(saved["Speed"][0], 1);
}

} // namespace
