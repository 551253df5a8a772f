/*
 * Checks what happens when a run ends: the revive offer, the award counted up on screen, the save
 * and the interstitial video. The bike raises events that the fixture connects to the results
 * pop-ups and to finishRun, so a test sets the run's counters, calls one of the bike's show
 * methods and reads the screen, the store and the save file. Videos go through a fake ad service
 * that records what was shown and ends a video only when the test says so. A run reports its end
 * once, so a test that needs several runs starts each with newRun().
 */
#include "engine/platform/AtomicFile.h"
#include "progression/SaveFileCodec.h"

#include <cerrno>
#include "ride/Player.h"
#include "tests/ui/FakeAdService.h"
#include "tests/ui/MenuFixture.h"
#include "world/LevelManager.h"

namespace hl {
namespace {

// The end of a run as the game wires it: the bike's offer and end reach the results pop-ups.
class ResultsPopUpsTest : public test::MenuFixture {
protected:
    // Order matters: the menus are built first, the ad service is in place before the first frame,
    // and the bike is connected only once the results have the texts and buttons they write to.
    void SetUp() override {
        MenuFixture::SetUp();
        build();
        ads->setService(&service);
        frame();
        Transform& over = body(GameScreen::GameOver);
        results->title.reset(&text("title", over));
        results->reviveMePopUpTitle.reset(&text("reviveMePopUpTitle", body(GameScreen::ReviveMe)));
        // These five are reached only through their references, so they can share one object name.
        for (Ref<ui::Text>* t : {&results->distanceTravelledDiamonds, &results->timePlayedDiamonds,
                                 &results->totalMultiplier, &results->totalDiamonds, &results->timePlayed})
            t->reset(&text("t", over));
        for (int i = 0; i < 3; ++i)
            results->gameoverButtons[size_t(i)].reset(&ui::createUiObject(scene, "b", &over));
        bike = &scene.createObject("Bike").addComponent<Player>();
        bike->setEnabled(false);
        bike->gameOverReason = Player::kOutOfFuel;
        // The pop-ups learn of the bike only through these events. Revivals are just counted,
        // which lets a test tell a revived run from an ended one.
        bike->events.reviveOffered.connect([this](const std::string& why) { results->showReviveMePopUp(why); });
        bike->events.ended.connect([this](const RunResult& run) { finishRun(run); });
        bike->events.revived.connect([this] { revivals++; });
        setBike(bike);
        ui->setCurrentScreen(GameScreen::Gameplay);
    }
    // Makes a text object under `parent`; the scene owns it, the caller only gets a reference.
    ui::Text& text(const char* name, Transform& parent) {
        return ui::createUiObject(scene, name, &parent).gameObject().addComponent<ui::Text>();
    }
    // Reads progress back from the save file and not from memory, so it shows what a restart would
    // load. A file that can't be decoded fails the test with the reason.
    PlayerData saved() {
        PlayerData p;
        std::string why;
        EXPECT_TRUE(decodeSaveFile(test::readFile(dir / SaveSerial::kFileName), p, why)) << why;
        return p;
    }
    bool buttonShown(int i) { return results->gameoverButtons[size_t(i)]->gameObject().activeSelf(); }
    test::FakeAdService service;
    Player* bike = nullptr;
    // Starts a fresh run so that its end is reported again, then sets the reason, which the title
    // is made from.
    void newRun() {
        bike->GameplayStarted();
        bike->gameOverReason = Player::kOutOfFuel;
    }
    int revivals = 0;
};

TEST_F(ResultsPopUpsTest, theWorkedRunCountsUpAndIsSavedOnceWithTheLifetimeStatistics) {
    store->playerData.Diamonds = 500;
    // Below the 1234 metres of this run, so the record has to move.
    store->playerData.highestDistanceTravelled = 1000;
    // Otherwise the run would pass the 1000 metres of the first powerup, and unlocking it would
    // use up the gathered distance.
    for (bool* unlocked : {&store->playerData.isHacktivistUnlocked, &store->playerData.isShieldUnlocked,
                           &store->playerData.isTimeTravelUnlocked, &store->playerData.isEmpUnlocked,
                           &store->playerData.isMissileUnlocked})
        *unlocked = true; // the distance stays gathered
    bike->counters()->distanceTravelled = 1234;
    bike->counters()->diamondsCollected = 7;
    bike->counters()->timePlayed = 75.4f;
    bike->counters()->enemiesKilled = 2;
    bike->counters()->trafficVehicleDestroyed = 3;
    bike->counters()->topSpeedMaintained = 20.5f;
    // Together with the ability's 1.5 this multiplies the award by 3, and 708 is 3 x 236. The
    // title line shows the two factors separately, the ability's first.
    bike->setRewardedAdDiamondMultiplier(2);
    bike->abilityDiamondMultiplier = 1.5f;
    bike->showGameOver();
    EXPECT_EQ(ui->currentScreen(), GameScreen::GameOver);
    EXPECT_EQ(results->title->text, "RAN OUT OF FUEL!");
    // 75.4 seconds are shown as whole minutes and seconds, with the fraction dropped.
    EXPECT_EQ(results->timePlayed->text, "1m 15s");
    EXPECT_EQ(results->totalMultiplier->text, "(1.5X)(2.0X)");
    // The numbers start at 0 and land on the award.
    EXPECT_EQ(results->totalDiamonds->text, "0");
    EXPECT_TRUE(results->counting());
    run(3);
    EXPECT_FALSE(results->counting());
    // The single lines show their part before multiplying: 1234 metres give 120, the same as in
    // the test below, where no multiplier applies.
    EXPECT_EQ(results->distanceTravelledDiamonds->text, "120");
    EXPECT_EQ(results->timePlayedDiamonds->text, "22");
    EXPECT_EQ(results->totalDiamonds->text, "708");
    // Paid once, with the run counted and the lifetime totals, in the save.
    const PlayerData p = saved();
    EXPECT_EQ(p.Diamonds, 500 + 708);
    EXPECT_EQ(p.timesPlayed, 1);
    EXPECT_EQ(p.totalDistanceTravelled, 1234);
    EXPECT_EQ(p.highestDistanceTravelled, 1234);
    EXPECT_EQ(p.totalEnemiesKilled, 2);
    EXPECT_EQ(p.totalVehiclesDestroyed, 3);
    EXPECT_EQ(p.powerupUnlockDistanceTravelled, 1234);
    // Kept in minutes: 75.4 seconds are about 1.257.
    EXPECT_NEAR(p.timeSinceLastFreeUpgradeOffer, 75.4 / 60, 1e-9);
    // The watched ad doubled this run only.
    EXPECT_EQ(bike->rewardedAdDiamondMultiplier, 1);
}

TEST_F(ResultsPopUpsTest, aFailedSaveKeepsTheAwardInMemoryAndTheNextSaveWritesIt) {
    store->playerData.Diamonds = 500;
    bike->counters()->distanceTravelled = 1234;
    // Fails the write step as a full disk would and lets the other steps through.
    setWriteFaultHook([](WriteStep s, const std::filesystem::path&) { return s == WriteStep::Write ? ENOSPC : 0; });
    bike->showGameOver();
    // Cleared as soon as the run has ended, so only the save of the award fails and the next one
    // can succeed.
    setWriteFaultHook({});
    // 500 held plus 120 for the distance: the award is not taken back when the save fails.
    EXPECT_EQ(store->playerData.Diamonds, 620);
    EXPECT_FALSE(store->saveFailure.empty());
    // Adds no diamonds; it is called for the save it makes, which writes the award along with the
    // rest.
    store->setDiamondsInventory(0);
    EXPECT_EQ(saved().Diamonds, 620);
}

TEST_F(ResultsPopUpsTest, theReviveSkipAndRewardActOnlyWhileTheOfferIsOpenOnce) {
    Application::setPlatform(RuntimePlatform::Android);
    ads->start();
    // Makes the revive placement ready, so the press below shows a video instead of failing for
    // lack of one.
    service.ready.insert("ReviveMe");
    bike->showReviveMePopUp();
    EXPECT_EQ(results->reviveMePopUpTitle->text, "RAN OUT OF FUEL!");
    results->OnClickReviveMe();
    results->OnClickReviveMe(); // a second press while the video plays shows nothing more
    EXPECT_EQ(service.shows.size(), 1u);
    // Skipped while the video plays: the run ends once; the video finishing later pays nothing.
    results->SkipReviveMe();
    results->SkipReviveMe();
    service.end("ReviveMe", ShowResult::Finished);
    // One run counted and no revival, although there were two skips and a finished video: the
    // first skip closed the offer for the rest.
    EXPECT_EQ(store->playerData.timesPlayed, 1);
    EXPECT_EQ(revivals, 0);
    EXPECT_EQ(ui->currentScreen(), GameScreen::GameOver);
    // The skip must also be in the event log, marked as a rewarded one and with its network and
    // placement.
    std::string events = test::readFile(dir / "analytics.jsonl");
    EXPECT_NE(events.find(R"("event":"ad_skip","rewarded":true,"network":"unity","placement":"ReviveMe")"),
              std::string::npos)
        << events;
}

TEST_F(ResultsPopUpsTest, eachEndOfTheReviveVideoRevivesOrEndsTheRun) {
    struct Case {
        ShowResult result;
        int revivals, timesPlayed;
    };
    Application::setPlatform(RuntimePlatform::Android);
    ads->start();
    service.ready.insert("ReviveMe");
    // The count of runs grows from case to case, so each case compares only the difference it
    // made.
    int before = 0;
    for (auto c : {Case{ShowResult::Finished, 1, 0}, Case{ShowResult::Skipped, 0, 1}, Case{ShowResult::Failed, 0, 1}}) {
        SCOPED_TRACE(showResultName(c.result));
        newRun(); // each case is a run of its own: a run's end reaches the results once
        revivals = 0;
        before = store->playerData.timesPlayed;
        ui->setCurrentScreen(GameScreen::Gameplay);
        bike->showReviveMePopUp();
        results->OnClickReviveMe();
        service.end("ReviveMe", c.result);
        EXPECT_EQ(revivals, c.revivals);
        EXPECT_EQ(store->playerData.timesPlayed - before, c.timesPlayed);
        // A revived run goes on in gameplay and is not counted as played; a skipped or failed
        // video ends it on the results.
        EXPECT_EQ(ui->currentScreen(), c.revivals ? GameScreen::Gameplay : GameScreen::GameOver);
        run(ui->tweenTime + kFrame);
        EXPECT_FALSE(active(GameScreen::ReviveMe));
    }
}

// The interstitial follows an endless ride, and a finished level from the fourth on; the results'
// buttons wait for its end, whatever the end.
TEST_F(ResultsPopUpsTest, theInterstitialRuleByLevelHidesTheButtonsUntilItsVideoEnds) {
    // `shown` is whether the interstitial is expected for that level and outcome.
    struct Case {
        int level;
        bool finished;
        bool shown;
    };
    LevelManager& levels = scene.createObject("Levels").addComponent<LevelManager>();
    results->levelManager.reset(&levels);
    Application::setPlatform(RuntimePlatform::Android);
    ads->start();
    service.ready.insert("video");
    // Level 0 is the endless ride, which shows the video without being finished. Level 3 finished
    // and level 4 failed show none; level 4 finished is the first level that does.
    for (auto c : {Case{0, false, true}, Case{2, true, false}, Case{3, true, false}, Case{4, false, false},
                   Case{4, true, true}, Case{9, true, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.finished ? " finished" : " failed"));
        service.shows.clear();
        newRun();
        levels.currentLevel = c.level;
        // The level counts as finished when no distance is left to travel; 100 left makes it a
        // failed one.
        levels.travelDistance = c.finished ? 0 : 100;
        ui->setCurrentScreen(GameScreen::Gameplay);
        bike->showGameOver();
        // The choice is made as the results open: the buttons are hidden at once when a video is
        // due, not when it starts after the delay.
        EXPECT_EQ(buttonShown(0), !c.shown);
        run(ResultsPopUps::kInterstitialDelay + kFrame);
        EXPECT_EQ(service.shows.size(), c.shown ? 1u : 0u);
        // Even a skipped video brings the buttons back; without an end reported they would stay
        // hidden.
        if (c.shown) service.end("video", ShowResult::Skipped);
        EXPECT_TRUE(buttonShown(0));
        EXPECT_TRUE(buttonShown(1));
    }
    // Not ready any more when it is due: the buttons come back at once.
    levels.currentLevel = 0;
    bike->showGameOver();
    service.ready.clear();
    service.shows.clear();
    run(ResultsPopUps::kInterstitialDelay + kFrame);
    EXPECT_TRUE(service.shows.empty());
    EXPECT_TRUE(buttonShown(0));
}

// The platform is left as the fixture set it, with no video to wait for: the press itself revives,
// and the run goes on without being counted as played.
TEST_F(ResultsPopUpsTest, onTheEditorTheReviveRewardsAtOnce) {
    bike->showReviveMePopUp();
    results->OnClickReviveMe();
    EXPECT_EQ(ui->currentScreen(), GameScreen::Gameplay);
    EXPECT_EQ(revivals, 1);
    EXPECT_EQ(store->playerData.timesPlayed, 0);
    run(ui->tweenTime + kFrame);
    EXPECT_FALSE(active(GameScreen::ReviveMe));
    EXPECT_FALSE(active(GameScreen::GameOver));
}

} // namespace
} // namespace hl
