/*
 * Checks the offers that pop up around the menus: the daily reward, the double-diamonds offer
 * before a ride and the notice of a new powerup. The double-diamonds tests press play, answer the
 * offer with a click or a reported video end, and then read the bike's diamond multiplier and the
 * garage's exit flag. Cases in a loop share one scene, so each case first puts back the state the
 * last one changed and ends by returning to the menu.
 */
#include "ride/Player.h"
#include "tests/ui/MenuFixture.h"

namespace hl {
namespace {

using OfferPopUpsTest = test::MenuFixture;

TEST_F(OfferPopUpsTest, theDailyRewardIsOfferedUntilAllFivePackagesAreClaimedToday) {
    struct Case {
        const char* what;
        int claimedToday; // packages 1..n claimed today
        bool otherDay;    // the rest claimed on another day
        bool available;
    };
    start();
    for (auto c : {Case{"none claimed", 0, false, true}, Case{"two claimed", 2, false, true},
                   Case{"the rest claimed yesterday", 4, true, true}, Case{"all five", 5, false, false}}) {
        SCOPED_TRACE(c.what);
        PlayerData& p = store->playerData;
        // Pointers to the five saved dates in package order, so the loop below can treat package i
        // + 1 as index i.
        std::string* days[] = {&p.dailyReward1ClaimedDay, &p.dailyReward2ClaimedDay,
                               &p.dailyReward3ClaimedDay, &p.dailyReward4ClaimedDay,
                               &p.dailyReward5ClaimedDay};
        // With two claimed, indices 0 and 1 get today's date and 2 to 4 stay empty, so the reward
        // is still on offer. A date from another day counts as unclaimed, just like an empty one.
        for (int i = 0; i < 5; ++i)
            *days[i] = i < c.claimedToday ? todayClaimDate() : c.otherDay ? "1/1/2001" : "";
        EXPECT_EQ(daily->isDailyRewardAdAvailable(), c.available);
        // The menu's dot says the same whenever the menu opens.
        ui->ToScreen(GameScreen::Garage);
        // The dot is judged on opening, so the menu is left for the garage first and then entered
        // afresh.
        ui->ToScreen(GameScreen::Menu);
        EXPECT_EQ(mainMenu->rewardNotificationDot->activeSelf(), c.available);
    }
}

TEST_F(OfferPopUpsTest, takingTheDoubleDiamondsRidesWithTwiceTheDiamondsAndDecliningWithOnce) {
    struct Case {
        bool take;
        float multiplier;
    };
    start();
    Player& bike = scene.createObject("Bike").addComponent<Player>();
    bike.setEnabled(false);
    setBike(&bike);
    store->playerData.timesPlayed = 4;
    for (auto c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.take ? "take" : "decline");
        // The case before leaves this true; without the reset the check that the offer holds back
        // the exit would fail on the second case.
        garage->preparingExit = false;
        turntable->rotationVelocity = 300;
        // 5 is neither expected result, so reading 2 or 1 afterwards proves that both answers
        // write the multiplier. A decline that merely left it alone would still show 5.
        bike.setRewardedAdDiamondMultiplier(5);
        runFlow->OnClickPlay();
        ASSERT_TRUE(active(GameScreen::DoubleDiamonds));
        EXPECT_FALSE(garage->preparingExit); // the offer waits for an answer
        if (c.take)
            offers->OnClickDoubleDiamonds();
        else
            offers->OnClickDoubleDiamondsSkip();
        EXPECT_EQ(bike.rewardedAdDiamondMultiplier, c.multiplier);
        EXPECT_TRUE(garage->preparingExit);
        EXPECT_EQ(turntable->rotationVelocity, 0);
        // One frame past the tween time, so the closing pop-up has finished its animation and is
        // inactive.
        run(ui->tweenTime + kFrame);
        EXPECT_FALSE(active(GameScreen::DoubleDiamonds));
        run(2.5f); // the ride starts; back to the menu for the next case
        ui->ToScreen(GameScreen::Menu);
    }
}

// Each end of the video starts the ride once: doubled only when watched to its end.
TEST_F(OfferPopUpsTest, theDoubleDiamondsVideoDoublesOnlyWhenFinishedAndStartsTheRideOnce) {
    // Claims each placement is ready and does nothing on show, so a video stays unfinished until
    // the test itself reports its end to the ads object.
    struct FakeService : AdService {
        AdServiceListener* l = nullptr;
        void initialize(const std::string&, bool) override {}
        void setListener(AdServiceListener* x) override { l = x; }
        bool isReady(const std::string&) const override { return true; }
        void load(const std::string&) override {}
        void show(const std::string&) override {}
        const char* network() const override { return "unity"; }
    } service;
    build();
    // Service and platform are set before the frame below, so whatever runs in that frame already
    // sees the fake service and Android.
    ads->setService(&service);
    Application::setPlatform(RuntimePlatform::Android);
    frame();
    Player& bike = scene.createObject("Bike").addComponent<Player>();
    bike.setEnabled(false);
    setBike(&bike);
    store->playerData.timesPlayed = 4;
    struct Case {
        ShowResult result;
        float multiplier;
    };
    for (auto c : {Case{ShowResult::Finished, 2}, Case{ShowResult::Skipped, 1}, Case{ShowResult::Failed, 1}}) {
        SCOPED_TRACE(showResultName(c.result));
        garage->preparingExit = false;
        bike.setRewardedAdDiamondMultiplier(5);
        runFlow->OnClickPlay();
        ASSERT_TRUE(offers->doubleDiamondsOffered());
        offers->OnClickDoubleDiamonds();
        EXPECT_FALSE(garage->preparingExit); // the video plays first
        ads->OnUnityAdsDidFinish("DoubleDiamonds", c.result);
        EXPECT_EQ(bike.rewardedAdDiamondMultiplier, c.multiplier);
        EXPECT_TRUE(garage->preparingExit);
        // A skip pressed late, or a second end, changes nothing.
        bike.setRewardedAdDiamondMultiplier(7);
        // If the offer still took answers, the skip would overwrite the marker 7 with 1 and the
        // finished video would overwrite it with 2.
        offers->OnClickDoubleDiamondsSkip();
        ads->OnUnityAdsDidFinish("DoubleDiamonds", ShowResult::Finished);
        EXPECT_EQ(bike.rewardedAdDiamondMultiplier, 7);
        run(2.5f);
        ui->ToScreen(GameScreen::Menu);
    }
    // The platform is set on the class, not on the scene, so leaving it at Android could carry
    // over into later tests.
    Application::setPlatform(RuntimePlatform::Editor);
    ads->setService(nullptr); // the service goes before the scene
}

// The same call is made twice and only the current screen differs: during gameplay it opens
// nothing, on the game over screen it opens the notice.
TEST_F(OfferPopUpsTest, thePowerupNoticeWaitsUntilTheRunIsOver) {
    start();
    ui->setCurrentScreen(GameScreen::Gameplay);
    offers->showPowerupUnlockPopup();
    EXPECT_FALSE(active(GameScreen::PowerupUnlocked));
    ui->setCurrentScreen(GameScreen::GameOver);
    offers->showPowerupUnlockPopup();
    EXPECT_TRUE(active(GameScreen::PowerupUnlocked));
}

} // namespace
} // namespace hl
