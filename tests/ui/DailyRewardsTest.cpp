#include "progression/SaveFileCodec.h"
#include "tests/ui/FakeAdService.h"
#include "tests/ui/MenuFixture.h"
#include "ui/AdButtonTween.h"

namespace hl {
namespace {

// The rewards pop-up on a fixed day, each package a button, on a phone with a scripted ad service.
class DailyRewardsTest : public test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Application::setClockOverride(&day);
        build();
        ads->setService(&service);
        Application::setPlatform(RuntimePlatform::Android);
        frame();
        for (int n = 0; n < 5; ++n) {
            GameObject& b = ui::createUiObject(scene, "buttonDailyReward", &body(GameScreen::Rewards)).gameObject();
            b.addComponent<ui::Button>();
            daily->dailyRewardPackages[size_t(n)] = {Ref<GameObject>(&b)};
        }
        // Package 3 pays 75 on top of 100, which gives the 175 expected after its video.
        store->dailyRewardedAdMetaData.DailyAdReward3 = 75;
        store->playerData.Diamonds = 100;
    }
    void TearDown() override {
        // The override is a pointer to this fixture's day, so it is cleared before the fixture
        // goes.
        Application::setClockOverride(nullptr);
        MenuFixture::TearDown();
    }
    // Takes the package number, 1 to 5, and returns a pointer into the save data, so tests can set
    // the day as well as read it.
    std::string* claimed(int n) {
        PlayerData& p = store->playerData;
        std::string* days[] = {&p.dailyReward1ClaimedDay, &p.dailyReward2ClaimedDay, &p.dailyReward3ClaimedDay,
                               &p.dailyReward4ClaimedDay, &p.dailyReward5ClaimedDay};
        return days[n - 1];
    }
    std::vector<bool> enabled() {
        std::vector<bool> on;
        for (auto& p : daily->dailyRewardPackages) on.push_back(p[0]->getComponent<ui::Button>()->interactable);
        return on;
    }
    bool dot() { return mainMenu->rewardNotificationDot->activeSelf(); }
    LocalDateTime day{2024, 3, 7, 12, 0, 0};
    test::FakeAdService service;
};

TEST_F(DailyRewardsTest, onlyTheNextPackageIsEnabledAndTheDotShowsWhileOneCanBeClaimed) {
    struct Case {
        const char* what;
        int claimedToday;
        const char* otherDays; // what the rest hold
        std::vector<bool> enabled;
        bool dot;
    };
    for (int n = 1; n <= 5; ++n) service.ready.insert("DailyReward" + std::to_string(n));
    const Case cases[] = {
        {"none claimed", 0, "2024/3/6", {true, false, false, false, false}, true},
        {"package 1 claimed today", 1, "2024/3/6", {false, true, false, false, false}, true},
        {"another format counts as unclaimed", 2, "2024-03-07", {false, false, true, false, false}, true},
        {"all five claimed", 5, "", {false, false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= 5; ++n) *claimed(n) = n <= c.claimedToday ? "2024/3/7" : c.otherDays;
        daily->OnClickRewards();
        EXPECT_EQ(enabled(), c.enabled);
        EXPECT_EQ(dot(), c.dot);
    }
}

TEST_F(DailyRewardsTest, aPackageWhoseAdIsNotReadyStaysDisabledAndLeavesTheDotAsItWas) {
    mainMenu->rewardNotificationDot->setActive(true);
    daily->OnClickRewards();
    EXPECT_EQ(enabled(), std::vector<bool>(5, false));
    EXPECT_TRUE(dot());
    // The ad turns ready while the pop-up is open: the package lights up.
    service.ready.insert("DailyReward1");
    ads->OnUnityAdsReady("DailyReward1");
    EXPECT_TRUE(enabled()[0]);
}

// The next package's button pulses once the pop-up is open; a package that goes off settles back
// to rest and stays still, though the pop-up stays open on a paused game.
TEST_F(DailyRewardsTest, onlyTheEnabledPackagePulses) {
    std::vector<AdButtonTween*> pulses;
    for (auto& p : daily->dailyRewardPackages) pulses.push_back(&p[0]->addComponent<AdButtonTween>());
    service.ready.insert("DailyReward1");
    daily->OnClickRewards();
    Time::setTimeScale(0);
    float biggest = 0;
    for (int i = 0; i < 160; ++i) {
        frame();
        biggest = std::max(biggest, pulses[0]->transform().localScale().x);
    }
    EXPECT_NEAR(biggest, 1.2f, 0.01f);
    for (int n = 1; n < 5; ++n) {
        EXPECT_FALSE(pulses[size_t(n)]->enabled()) << n;
        EXPECT_EQ(pulses[size_t(n)]->transform().localScale().x, 1) << n;
    }
    // Claimed: its pulse stops and it shrinks back within 0.17 s.
    *claimed(1) = DailyRewards::getTodayDate();
    daily->fetchDailyRewards();
    EXPECT_FALSE(pulses[0]->enabled());
    run(0.2f);
    EXPECT_NEAR(pulses[0]->transform().localScale().x, 1, 1e-4f);
    run(3);
    EXPECT_NEAR(pulses[0]->transform().localScale().x, 1, 1e-4f);
}

// A finished video pays its package once a day, however many videos end for it.
TEST_F(DailyRewardsTest, aWatchedPackageIsPaidOnceAndSaved) {
    for (int n = 1; n <= 2; ++n) *claimed(n) = "2024/3/7";
    service.ready.insert("DailyReward3");
    daily->OnClickRewards();
    daily->OnClickDailyReward(3);
    service.end("DailyReward3", ShowResult::Finished);
    ads->OnUnityAdsDidFinish("DailyReward3", ShowResult::Finished);
    EXPECT_EQ(store->playerData.Diamonds, 175);
    EXPECT_EQ(*claimed(3), "2024/3/7");
    EXPECT_EQ(*claimed(4), "2024/3/6");
    PlayerData saved;
    std::string why;
    ASSERT_TRUE(decodeSaveFile(test::readFile(dir / SaveSerial::kFileName), saved, why)) << why;
    EXPECT_EQ(saved.Diamonds, 175);
    EXPECT_EQ(saved.dailyReward3ClaimedDay, "2024/3/7");
    // Skipped or failed pays nothing.
    for (ShowResult r : {ShowResult::Skipped, ShowResult::Failed}) ads->OnUnityAdsDidFinish("DailyReward4", r);
    EXPECT_EQ(store->playerData.Diamonds, 175);
    // A new day makes all five claimable again.
    LocalDateTime next{2024, 3, 8, 12, 0, 0};
    Application::setClockOverride(&next);
    EXPECT_EQ(daily->nextPackage(), 1);
}

TEST_F(DailyRewardsTest, todaysDateHasNoLeadingZeros) { EXPECT_EQ(DailyRewards::getTodayDate(), "2024/3/7"); }

} // namespace
} // namespace hl
