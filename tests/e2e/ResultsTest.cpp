/*
 * Plays the game headless from short timed scripts and checks how a run's results, its ads and the
 * daily rewards come out. Each test makes its own AdGame, whose run() writes the ad settings and
 * the script into a temporary folder and starts the game on it. The script's dump lines leave JSON
 * snapshots in that same folder, and dump() reads them back once the game has exited. So the exit
 * status is asserted first, then screens, label texts, saved player data and shown ads are
 * compared at the moments the script chose.
 */
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace hl;
using hl::test::runGame;
using nlohmann::json;

namespace {

// The game on one data folder with an ad configuration, on a phone platform.
struct AdGame {
    test::TempDir dir;
    // Script and ad settings go into the folder that also serves as data folder, so a second call
    // on the same AdGame would start from whatever the first left there. With the default ads,
    // "{}", no placement is configured.
    test::GameRun run(const std::string& options, std::string lines, const std::string& ads = "{}") {
        // The script is taken by value because it is edited here: each $DIR becomes the temporary
        // folder's path, so dumps land where dump() looks for them.
        size_t at;
        while ((at = lines.find("$DIR")) != std::string::npos) lines.replace(at, 4, dir.path().string());
        test::writeFile(dir / "ads.json", ads);
        test::writeFile(dir / "script.txt", lines);
        return runGame("--headless --seed 3 --disable traffic --data-dir " + dir.path().string() + " --ads " +
                       (dir / "ads.json").string() + " " + options + " --script " + (dir / "script.txt").string());
    }
    // Text that is not valid JSON makes parse throw, which fails the test.
    json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
};

} // namespace

// The worked run, ended by the script: each statistic's diamonds, the labels, 500 becoming 736.
// A revive ad is ready, yet no offer opens over the results and the run is paid once.
TEST(ResultsE2E, theWorkedRunPaysToTheDigitAndIsSaved) {
    AdGame game;
    // This endrun leaves out path=disable, which the tests here that expect a revive offer pass.
    test::GameRun r = game.run("--platform android",
                               "1 click buttonPlay\n"
                               "5 endrun distanceTravelled=1234 diamondsCollected=7 timePlayed=75.4 enemiesKilled=2 "
                               "trafficVehicleDestroyed=3 topSpeedMaintained=20.5 reason=\"RAN OUT OF FUEL!\"\n"
                               "9 dump $DIR/results.json\n9.1 quit\n",
                               R"({"ReviveMe": {"ready": true}})");
    ASSERT_EQ(r.status, 0) << r.output;
    json d = game.dump("results.json");
    // Stops the test here if another screen is up, since the label checks below would then only
    // add noise.
    ASSERT_EQ(d["screen"], "GameOver");
    const json& t = d["ui"]["texts"];
    EXPECT_EQ(t["title"], "RAN OUT OF FUEL!");
    EXPECT_EQ(t["distanceTravelled"], "1234");
    EXPECT_EQ(t["distanceTravelledDiamonds"], "120");
    // 75.4 seconds is 1 minute and 15.4 seconds; the label drops the fraction, as it does for 20.5
    // below.
    EXPECT_EQ(t["timePlayed"], "1m 15s");
    EXPECT_EQ(t["timePlayedDiamonds"], "22");
    EXPECT_EQ(t["enemiesKilledDiamonds"], "60");
    EXPECT_EQ(t["trafficVehicleDestroyedDiamonds"], "15");
    EXPECT_EQ(t["topSpeedMaintained"], "0m 20s");
    EXPECT_EQ(t["topSpeedMaintainedDiamonds"], "12");
    // The five rows give 120 + 22 + 60 + 15 + 12 = 229, and the 7 diamonds collected on the ride
    // bring it to 236.
    EXPECT_EQ(t["totalDiamonds"], "236");
    EXPECT_EQ(d["data"]["playerData"]["Diamonds"], 736);
    EXPECT_EQ(d["data"]["playerData"]["timesPlayed"], 1);
    EXPECT_EQ(d["ui"]["visible"]["gameoverButtons"], json::array({true, true, false}));
    EXPECT_EQ(d["ads"]["initialised"], true);
    EXPECT_EQ(d["ads"]["shown"], json::array());
}

// With the multipliers the label and the total follow.
TEST(ResultsE2E, theMultipliersShowTheirLabelsAndTheTotal) {
    AdGame game;
    test::GameRun r = game.run("", "1 click buttonPlay\n"
                                    "5 endrun distanceTravelled=1234 diamondsCollected=7 timePlayed=75.4 enemiesKilled=2 "
                                    "trafficVehicleDestroyed=3 topSpeedMaintained=20.5 abilityDiamondMultiplier=1.5 "
                                    "rewardedAdDiamondMultiplier=2\n"
                                    "9 dump $DIR/results.json\n9.1 quit\n");
    ASSERT_EQ(r.status, 0) << r.output;
    json d = game.dump("results.json");
    EXPECT_EQ(d["ui"]["texts"]["totalMultiplier"], "(1.5X)(2.0X)");
    // Same ride as the worked run, so 236 x 1.5 x 2 = 708.
    EXPECT_EQ(d["ui"]["texts"]["totalDiamonds"], "708");
}

// On a phone with a ready revive that is skipped, the run ends once through the results; the
// interstitial after an endless ride keeps the buttons hidden until its video is closed.
TEST(ResultsE2E, aSkippedReviveVideoEndsTheRunAndTheInterstitialHoldsTheButtons) {
    AdGame game;
    // The revive video starts at 6.2 and lasts 5 seconds, so closing it at 6.6 skips it. The dump
    // at 7.5 falls while the interstitial is still up, and the one at 9 after it is closed at 8.5.
    test::GameRun r = game.run("--platform android",
                               "1 click buttonPlay\n5 endrun distanceTravelled=300 path=disable\n"
                               "6 dump $DIR/offer.json\n6.2 click buttonReviveMe\n6.5 dump $DIR/video.json\n"
                               "6.6 click buttonCloseAd\n7.5 dump $DIR/results.json\n8.5 click buttonCloseAd\n"
                               "9 dump $DIR/after.json\n9.1 quit\n",
                               R"({"ReviveMe": {"ready": true, "duration": 5}, "video": {"ready": true, "duration": 5}})");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(game.dump("offer.json")["screen"], "ReviveMe");
    json video = game.dump("video.json");
    EXPECT_TRUE(video["ui"]["visible"]["AdPanel"]);
    json results = game.dump("results.json");
    EXPECT_EQ(results["screen"], "GameOver");
    EXPECT_EQ(results["data"]["playerData"]["timesPlayed"], 1);
    EXPECT_EQ(results["ui"]["visible"]["gameoverButtons"], json::array({false, false, false}));
    json after = game.dump("after.json");
    // Arrays compare in order, so this also proves the revive video came before the interstitial.
    EXPECT_EQ(after["ads"]["shown"], json::array({"ReviveMe", "video"}));
    EXPECT_EQ(after["ui"]["visible"]["gameoverButtons"], json::array({true, true, false}));
    // Still 1, as before the interstitial was closed: closing it does not count the run again.
    EXPECT_EQ(after["data"]["playerData"]["timesPlayed"], 1);
}

// A finished revive video revives the run; a second end of the run is the only one counted.
TEST(ResultsE2E, aFinishedReviveVideoRevivesTheRun) {
    AdGame game;
    // The one-second video has ended well before the dump at 8. The revive ad is then made
    // unready, so the second endrun goes to the results instead of another offer.
    test::GameRun r = game.run("--platform android",
                               "1 click buttonPlay\n5 endrun path=disable\n6.2 click buttonReviveMe\n"
                               "8 dump $DIR/revived.json\n8.1 ad unready ReviveMe\n"
                               "9 endrun path=disable\n11 dump $DIR/end.json\n11.1 quit\n",
                               R"({"ReviveMe": {"ready": true, "duration": 1}})");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(game.dump("revived.json")["screen"], "Gameplay");
    json end = game.dump("end.json");
    EXPECT_EQ(end["screen"], "GameOver");
    EXPECT_EQ(end["data"]["playerData"]["timesPlayed"], 1);
}

// The daily rewards on a fixed day: a package claimed today is grey, the next lit, and a watched
// package pays once.
TEST(ResultsE2E, dailyRewardsFollowTheDate) {
    AdGame game;
    std::string ads = R"({"DailyReward1": {"ready": true, "duration": 1}, "DailyReward2": {"ready": true}})";
    test::GameRun r = game.run("--platform android --date 2024-03-07",
                               "1 click buttonRewards\n1.5 click buttonDailyReward1\n3 dump $DIR/claimed.json\n"
                               "3.1 date 2024-03-08\n3.2 dump $DIR/nextday.json\n3.3 quit\n",
                               ads);
    ASSERT_EQ(r.status, 0) << r.output;
    json claimed = game.dump("claimed.json");
    // The day is saved without leading zeros, so 03-07 reads 3/7.
    EXPECT_EQ(claimed["data"]["playerData"]["dailyReward1ClaimedDay"], "2024/3/7");
    EXPECT_EQ(claimed["ui"]["visible"]["dailyRewardPackages"], json::array({false, true, false, false, false}));
    EXPECT_TRUE(claimed["ui"]["visible"]["rewardNotificationDot"]);
    json next = game.dump("nextday.json");
    // Package 2 was lit only after package 1 had been claimed on the 7th. On the 8th that claim is
    // a day old, so package 1 is lit again and package 2 goes dark, though its ad is configured as
    // ready.
    EXPECT_EQ(next["ui"]["visible"]["dailyRewardPackages"], json::array({true, false, false, false, false}));
}

// Bad input must end the game with status 2 and a message naming the setting, option or file at
// fault.
TEST(ResultsE2E, aDamagedAdsFileOrBadDateStopsBeforeTheFirstFrame) {
    struct Case {
        const char* ads;
        const char* options;
        const char* says;
    };
    // In turn: a number where true or false belongs, an unknown placement name, an unknown result,
    // text that is not JSON, and a day that even a leap February lacks.
    for (auto c : {Case{"{\"ReviveMe\": {\"ready\": 1}}", "", "ReviveMe.ready"},
                   Case{"{\"Revive\": {}}", "", "Revive is not a placement"},
                   Case{"{\"video\": {\"result\": \"Done\"}}", "", "video.result"},
                   Case{"{not json", "", "ads.json"},
                   Case{"{}", "--date 2024-02-30", "--date"}}) {
        AdGame game;
        // The quit line lets a game that wrongly accepts the input end by itself, so the status
        // check can report it.
        test::GameRun r = game.run(c.options, "1 quit\n", c.ads);
        EXPECT_EQ(r.status, 2) << c.ads;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}
