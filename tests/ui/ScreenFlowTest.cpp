/*
 * Drives the menu screens through the fixture and checks which screen is current, which panels are
 * active and where their tweens leave them. Changes are made through ToScreen, the fly-in and
 * fly-out calls or the click handlers, and frames are then stepped until a tween is due to end.
 * Time scale, Prefs and the player data are shared by these paths, so tests that loop over cases
 * reset by hand what the next round depends on. The last part adds a bike with a chasing enemy, to
 * check what leaving a run destroys and what it only disables.
 */
#include "ride/Player.h"
#include "tests/ui/MenuFixture.h"
#include "world/Enemy.h"

namespace hl {
namespace {

using Menus = test::MenuFixture;

TEST_F(Menus, startUpCountsTheSessionAndOpensTheMenuWithTheFirstBike) {
    // Stored before start(), which reads the counter and adds one: 4 becomes 5.
    Prefs::setInt("Session", 4);
    start();
    EXPECT_EQ(ui->currentScreen(), GameScreen::Menu);
    EXPECT_EQ(Prefs::getInt("Session"), 5);
    EXPECT_TRUE(active(GameScreen::Menu));
    EXPECT_TRUE(active(GameScreen::Tab));
    EXPECT_FALSE(active(GameScreen::Settings));
    EXPECT_EQ(garageScreen->hoverbikeName->text, "SPARROW");
    EXPECT_EQ(mainMenu->diamonds->text, "500");
    // Index 0 belongs to Menu and index 1 to Garage; the next test sees index 1 selected after a
    // switch to Garage.
    EXPECT_EQ(ui->buttonImages[0]->sprite, "selected");
    EXPECT_EQ(ui->buttonImages[1]->sprite, "normal");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(Application::keepScreenAwake());
}

TEST_F(Menus, aSwitchToTheCurrentScreenRefreshesNothing) {
    start();
    run(0.5f);
    // A marker: a refresh would write 500 over it, as the real switch to Garage does below.
    mainMenu->diamonds->text = "stale";
    ui->ToScreen(GameScreen::Menu);
    EXPECT_EQ(mainMenu->diamonds->text, "stale");
    EXPECT_EQ(panel(GameScreen::Menu).anchoredPosition, glm::vec2(0, 0)); // not dropped in again

    ui->ToScreen(GameScreen::Garage);
    EXPECT_EQ(mainMenu->diamonds->text, "500");
    EXPECT_FALSE(active(GameScreen::Menu));
    // Read right after the call, this is where the tween begins; the panel needs tweenTime to come
    // down from 100 to 0.
    EXPECT_EQ(panel(GameScreen::Garage).anchoredPosition, glm::vec2(0, 100));
    run(ui->tweenTime);
    EXPECT_NEAR(panel(GameScreen::Garage).anchoredPosition.y, 0, 0.01f);
    EXPECT_EQ(ui->buttonImages[1]->sprite, "selected");
}

TEST_F(Menus, onlyTheSlidingPanelsLeaveOtherPanelsOpenBehindThem) {
    struct Case {
        GameScreen from;
        bool settingsStaysOpen;
    };
    for (auto c : {Case{GameScreen::Menu, false}, Case{GameScreen::GameMode, true},
                   Case{GameScreen::LevelSelection, true}, Case{GameScreen::Aurora, false}}) {
        SCOPED_TRACE(gameScreenName(c.from));
        // One start() serves all cases, because ui stays set after the first round.
        if (!ui) start();
        ui->ToScreen(GameScreen::Powerups);
        ui->popUpAnimation(int(GameScreen::Settings));
        // Changes only which screen counts as current and leaves the Settings pop-up open, so the
        // ToScreen after it decides by c.from whether to close it.
        ui->setCurrentScreen(c.from);
        ui->ToScreen(GameScreen::Garage);
        EXPECT_EQ(active(GameScreen::Settings), c.settingsStaysOpen);
        EXPECT_EQ(ui->currentScreen(), GameScreen::Garage);
        ui->ToScreen(GameScreen::Menu);
    }
}

TEST_F(Menus, slidesComeFromTheSideTheScreenAsksForAndOnlyFlyInChangesTheScreen) {
    start();
    ui->screenFlyIn(int(GameScreen::Aurora));
    EXPECT_EQ(ui->currentScreen(), GameScreen::Menu);
    // Positive x is the right-hand side and negative x the left. Aurora comes in over the menu
    // without becoming current, unlike GameMode and LevelSelection below.
    EXPECT_EQ(panel(GameScreen::Aurora).anchoredPosition.x, 2000);
    ui->screenFlyIn(int(GameScreen::GameMode));
    EXPECT_EQ(ui->currentScreen(), GameScreen::GameMode);
    EXPECT_EQ(panel(GameScreen::GameMode).anchoredPosition.x, 2000);
    ui->screenFlyIn(int(GameScreen::LevelSelection));
    EXPECT_EQ(panel(GameScreen::LevelSelection).anchoredPosition.x, 2000); // from GameMode
    EXPECT_EQ(ui->currentScreen(), GameScreen::LevelSelection);
    run(0.25f);
    EXPECT_NEAR(panel(GameScreen::LevelSelection).anchoredPosition.x, 0, 0.01f);

    ui->screenFlyOut(int(GameScreen::LevelSelection));
    // Flying out does not change the current screen, so LevelSelection is still current when
    // GameMode picks its side, and GameMode leaves to the right.
    ui->screenFlyOut(int(GameScreen::GameMode));
    EXPECT_EQ(ui->currentScreen(), GameScreen::LevelSelection);
    run(0.3f);
    EXPECT_NEAR(panel(GameScreen::LevelSelection).anchoredPosition.x, 2000, 0.01f);
    EXPECT_NEAR(panel(GameScreen::GameMode).anchoredPosition.x, 2000, 0.01f); // currentScreen() is not GameMode
    // A panel is switched off once it has slid out. Aurora was never sent out, so it is still
    // open.
    EXPECT_FALSE(active(GameScreen::LevelSelection));
    EXPECT_FALSE(active(GameScreen::GameMode));
    EXPECT_TRUE(active(GameScreen::Aurora));

    // Any other panel, or GameMode while it is current, comes from and leaves to the left.
    ui->setCurrentScreen(GameScreen::Garage);
    ui->screenFlyIn(int(GameScreen::GameMode));
    EXPECT_EQ(panel(GameScreen::GameMode).anchoredPosition.x, -2000);
    // The fly-in above made GameMode current, so this time it leaves to the left.
    ui->screenFlyOut(int(GameScreen::GameMode));
    run(0.3f);
    EXPECT_NEAR(panel(GameScreen::GameMode).anchoredPosition.x, -2000, 0.01f);
}

TEST_F(Menus, popUpsZoomAndDimInRealTimeWithoutChangingTheScreen) {
    start();
    // A tween running on game time would stay at scale 0 from here on; reaching 1 after tweenTime
    // shows that the pop-up runs on unscaled time.
    Time::setTimeScale(0); // as in the pause
    ui->popUpAnimation(int(GameScreen::Settings));
    EXPECT_EQ(ui->currentScreen(), GameScreen::Menu);
    EXPECT_TRUE(active(GameScreen::Settings));
    EXPECT_EQ(body(GameScreen::Settings).localScale(), glm::vec3(0));
    run(ui->tweenTime);
    EXPECT_NEAR(body(GameScreen::Settings).localScale().x, 1, 1e-3f);
    EXPECT_NEAR(dimmerAlpha(GameScreen::Settings), 0.75f, 1e-3f);

    ui->OnClickOk(int(GameScreen::Settings));
    // The two extra frames leave room for the panel to be switched off after its closing tween has
    // ended.
    run(ui->tweenTime + 2 * kFrame);
    EXPECT_FALSE(active(GameScreen::Settings));
    EXPECT_NEAR(dimmerAlpha(GameScreen::Settings), 0, 1e-3f);
    EXPECT_EQ(ui->currentScreen(), GameScreen::Menu);
}

TEST_F(Menus, aPopUpOpenedAgainWhileClosingStaysOpen) {
    start();
    settings->OnClickSettings();
    run(ui->tweenTime);
    ui->OnClickOk(int(GameScreen::Settings));
    // Half way through closing, the switch-off from OnClickOk is still to come. If it were carried
    // out after the reopening, it would hide the pop-up during the second that follows.
    run(ui->tweenTime / 2);
    settings->OnClickSettings();
    run(1);
    EXPECT_TRUE(active(GameScreen::Settings));
    EXPECT_NEAR(body(GameScreen::Settings).localScale().x, 1, 1e-3f);
    // The same for a slide that comes back before it has gone.
    ui->screenFlyIn(int(GameScreen::Aurora));
    ui->screenFlyOut(int(GameScreen::Aurora));
    ui->screenFlyIn(int(GameScreen::Aurora));
    run(1);
    EXPECT_TRUE(active(GameScreen::Aurora));
}

TEST_F(Menus, theDoubleDiamondsOfferWaitsForTheFifthRun) {
    struct Case {
        int timesPlayed;
        bool offered;
    };
    start();
    // timesPlayed holds the runs already played, so 4 means that the next one is the fifth: 3
    // gives no offer, while 4 and 9 do.
    for (auto c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{9, true}}) {
        SCOPED_TRACE(c.timesPlayed);
        store->playerData.timesPlayed = c.timesPlayed;
        // Both would carry over from the previous case: a drive-off already under way or an offer
        // still on screen would falsify the checks below.
        garage->preparingExit = false;
        panel(GameScreen::DoubleDiamonds).gameObject().setActive(false);
        runFlow->OnClickPlay();
        EXPECT_EQ(active(GameScreen::DoubleDiamonds), c.offered);
        // Exactly one of the two happens on play: either the offer opens and the ride waits, or
        // the drive-off begins at once.
        EXPECT_EQ(garage->preparingExit, !c.offered);
    }
    // Declining the offer starts the ride the same way.
    garage->preparingExit = false;
    offers->OnClickDoubleDiamondsSkip();
    EXPECT_TRUE(garage->preparingExit);
}

TEST_F(Menus, playTurnsTheDiskDrivesOffAndOpensTheRunWithinThreeSeconds) {
    start();
    // A disk still spinning when play is pressed. Its own velocity has to go to 0, or it would
    // work against the turn to 90 degrees checked at the end.
    turntable->rotationVelocity = 400;
    runFlow->OnClickPlay();
    EXPECT_EQ(turntable->rotationVelocity, 0);
    EXPECT_TRUE(garage->preparingExit);
    float waited = 0;
    // The limit of 3 seconds ends the loop if Gameplay never opens, so the check below fails
    // instead of the test hanging.
    while (ui->currentScreen() != GameScreen::Gameplay && waited < 3) {
        frame();
        waited += kFrame;
    }
    EXPECT_EQ(ui->currentScreen(), GameScreen::Gameplay);
    EXPECT_LE(waited, 2.05f); // one second of turn at most, one of drive-off
    EXPECT_GE(waited, 1.0f);
    EXPECT_NEAR(garage->diskYaw(), 90, 0.2f);
    EXPECT_TRUE(active(GameScreen::Gameplay));
    EXPECT_FALSE(active(GameScreen::Tab));
    EXPECT_FALSE(active(GameScreen::Menu));
}

// Resume slides the side clusters in over 2 x tweenTime, a restart over 6 x tweenTime.
TEST_F(Menus, resumeAndRestartSlideTheClustersInAtTheirOwnPace) {
    // The seconds in the table fit a tweenTime of 0.25: 2 x 0.25 = 0.5 for resume and 6 x 0.25 =
    // 1.5 for restart.
    struct Case {
        const char* what;
        bool restart;
        float seconds;
    };
    start();
    for (auto c : {Case{"resume", false, 0.5f}, Case{"restart", true, 1.5f}}) {
        SCOPED_TRACE(c.what);
        ui->ToScreen(GameScreen::Gameplay);
        // Longer than either slide in the table, so the clusters are at rest before the pause
        // begins.
        run(1.6f);
        runFlow->OnClickPause();
        run(ui->tweenTime + kFrame);
        ASSERT_EQ(ui->currentScreen(), GameScreen::Pause);
        ASSERT_EQ(Time::timeScale(), 0);
        if (c.restart)
            runFlow->OnClickRestart();
        else
            runFlow->onClickResume();
        EXPECT_EQ(ui->currentScreen(), GameScreen::Gameplay);
        EXPECT_EQ(Time::timeScale(), 1);
        // Read before any frame has passed, so these are the starting points: cluster 0 on the
        // left, cluster 1 on the right.
        EXPECT_EQ(cluster(0).anchoredPosition.x, -500);
        EXPECT_EQ(cluster(1).anchoredPosition.x, 500);
        // Two readings bracket the length of the slide. For restart, the cluster is still more
        // than 0.5 away after 1.4 seconds and has arrived one frame after 1.5, so a slide that is
        // too fast fails as well as one that is too slow.
        run(c.seconds - 0.1f);
        EXPECT_LT(cluster(0).anchoredPosition.x, -0.5f);
        run(0.1f + kFrame);
        EXPECT_NEAR(cluster(0).anchoredPosition.x, 0, 1e-3f);
        EXPECT_NEAR(cluster(1).anchoredPosition.x, 0, 1e-3f);
        run(ui->tweenTime + kFrame);
        EXPECT_FALSE(active(GameScreen::Pause));
        // Leaves Gameplay so that the next case's ToScreen is a real switch; one to the current
        // screen would refresh nothing.
        ui->ToScreen(GameScreen::Menu);
    }
}

TEST_F(Menus, theLeftHandedLayoutSwapsWhichClusterComesFromTheLeft) {
    start();
    // Setting this after start() is enough, because the layout is looked up when the clusters fly
    // in.
    Prefs::setInt("isPlayerLeftHanded", 1);
    ui->GameplayScreenFlyIn(1);
    EXPECT_EQ(cluster(1).anchoredPosition.x, -500);
    EXPECT_EQ(cluster(0).anchoredPosition.x, 500);
    run(0.3f);
    ui->GameplayScreenFlyOut();
    run(0.3f);
    // Cluster 1 goes back to the side it came from, so the fly-out follows the swapped layout too.
    EXPECT_NEAR(cluster(1).anchoredPosition.x, -500, 1e-3f);
}

TEST_F(Menus, pauseStopsTimeOnlyAfterThePopUpHasOpened) {
    start();
    ui->ToScreen(GameScreen::Gameplay);
    // The click only starts the pop-up. The screen, the time scale and the Gameplay panel change
    // once tweenTime has passed.
    runFlow->OnClickPause();
    EXPECT_EQ(ui->currentScreen(), GameScreen::Gameplay);
    EXPECT_EQ(Time::timeScale(), 1);
    run(ui->tweenTime + kFrame);
    EXPECT_EQ(ui->currentScreen(), GameScreen::Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(active(GameScreen::Gameplay));
    // The menu from the pause: time runs again and the menus are back.
    ui->ToScreen(GameScreen::Menu);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(active(GameScreen::Tab));
    EXPECT_FALSE(active(GameScreen::Pause));
}

// Over the results the run is over: the pause button must not freeze the game under them.
TEST_F(Menus, thePauseButtonDoesNothingOnTheResults) {
    start();
    ui->ToScreen(GameScreen::Gameplay);
    run(0.5f);
    results->OnGameOver(RunResult{.gameOverReason = "OUT OF FUEL", .distanceTravelled = 100});
    ASSERT_EQ(ui->currentScreen(), GameScreen::GameOver);
    runFlow->OnClickPause();
    // As long as a real pause needs to take hold, so one that was merely delayed would show up
    // here.
    run(ui->tweenTime + kFrame);
    EXPECT_EQ(ui->currentScreen(), GameScreen::GameOver);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(active(GameScreen::Pause));
}

// Counters read from files may already stand at the top of their range.
TEST_F(Menus, theSessionAndRunCountersStopAtTheirLimit) {
    // Adding one to INT32_MAX overflows a signed int, which is undefined in C++. The session
    // counter meets its limit in start(), the run counter in OnGameOver.
    Prefs::setInt("Session", INT32_MAX);
    start();
    EXPECT_EQ(Prefs::getInt("Session"), INT32_MAX);
    store->playerData.timesPlayed = INT32_MAX;
    ui->ToScreen(GameScreen::Gameplay);
    results->OnGameOver(RunResult{.gameOverReason = "OUT OF FUEL", .distanceTravelled = 100});
    EXPECT_EQ(store->playerData.timesPlayed, INT32_MAX);
}

TEST_F(Menus, dumpShowsTheScreenThePrefsAndTheVisibleTexts) {
    start();
    // Collected anew on each call: hoursPlayed is absent from this dump and present in the one
    // taken after its pop-up has opened.
    Json dump = DumpRegistry::collect();
    EXPECT_EQ(dump["screen"], "Menu");
    EXPECT_EQ(dump["prefs"]["Session"], 1);
    EXPECT_EQ(dump["garage"]["HBID"], 0);
    const Json& texts = dump["ui"]["texts"];
    EXPECT_EQ(texts["hoverbikeName"], "SPARROW");
    EXPECT_EQ(texts["diamonds"], "500");
    EXPECT_FALSE(texts.contains("hoursPlayed")); // its pop-up is closed
    mainMenu->OnClickPlayerStats();
    EXPECT_EQ(DumpRegistry::collect()["ui"]["texts"]["hoursPlayed"], "0.00");
}

} // namespace
} // namespace hl

namespace hl {
namespace {

// A bike with an enemy on its tail, for the ways out of a run.
class RunExit : public test::MenuFixture {
protected:
    // Builds what leaving a run has to clean up: a player, a model the bike refers to through
    // HBGO, and an enemy held by both the bike and the fixture. It is called once per case, since
    // each round destroys its objects at the end.
    void withChase() {
        bike = &scene.createObject("Bike").addComponent<Player>();
        GameObject& model = scene.createObject("Model", &bike->transform());
        bike->HBGO.reset(&model);
        enemy.reset(&scene.createObject("Enemy").addComponent<Enemy>());
        bike->activeEnemy = enemy;
    }
    Player* bike = nullptr;
    // May be empty or refer to a destroyed object once the chase has ended, so the test checks for
    // both before using it.
    Ref<Enemy> enemy;
};

TEST_F(RunExit, thePauseToTheMenuEndsTheChaseWhileTheRunToAMenuOnlyStopsIt) {
    // Going to Menu from Pause or GameOver destroys the enemy. Going to Garage, from Gameplay or
    // from Pause, leaves it alive but disabled.
    struct Case {
        GameScreen from, to;
        bool enemyGone;
    };
    for (auto c :
         {Case{GameScreen::Pause, GameScreen::Menu, true}, Case{GameScreen::GameOver, GameScreen::Menu, true},
          Case{GameScreen::Gameplay, GameScreen::Garage, false},
          Case{GameScreen::Pause, GameScreen::Garage, false}}) {
        SCOPED_TRACE(std::string(gameScreenName(c.from)) + " -> " + gameScreenName(c.to));
        if (!ui) start();
        withChase();
        // A handle apart from the bike's own, so the check below asks whether the model itself is
        // gone and not just whether the bike has let go of it.
        Ref<GameObject> model = bike->HBGO;
        setBike(bike);
        // Sets the starting screen directly, so the only transition under test is the one to c.to.
        ui->setCurrentScreen(c.from);
        ui->ToScreen(c.to);
        // Gives a destroy that waits for the end of the frame time to happen before the handles
        // are read.
        frame();
        EXPECT_EQ(!enemy || enemy->gameObject().isDestroyed(), c.enemyGone);
        if (!c.enemyGone) {
            EXPECT_FALSE(enemy->isActiveAndEnabled()); // disabled, not destroyed
        }
        EXPECT_FALSE(model) << "the run's bike model goes";
        // The bike and an enemy that survived are removed by hand, or they would still be in the
        // scene when the next case builds its own.
        scene.destroy(bike->gameObject());
        if (enemy) scene.destroy(enemy->gameObject());
        frame();
    }
}

} // namespace
} // namespace hl
