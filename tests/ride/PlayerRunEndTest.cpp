#include "services/AdsManager.h"
#include "world/LevelManager.h"
#include "tests/ride/RideFixture.h"

#include <gtest/gtest.h>

using namespace hl;
using hl::test::RideFixture;

namespace {
// A ride whose revive ad is ready (every ad is, in the desktop build).
struct ReviveRide : RideFixture {
    LevelManager* level = nullptr;
    ReviveRide() {
        scene.createObject("Ads Manager").addComponent<AdsManager>();
        level = &scene.createObject("Level Manager").addComponent<LevelManager>();
        step(); // the ad gateway takes its instance on its first frame
    }
};
} // namespace

// Out of fuel with an ad ready: the offer half a second later under the run's title; the revive
// keeps the distance and restores fuel, health and armour; the second end goes straight to the
// results.
TEST(PlayerRunEnd, oneReviveOfferThenTheResults) {
    ReviveRide ride;
    ride.startRun();
    Player& p = ride.player();
    ride.seconds(2);
    const int distance = p.counters()->distanceTravelled;
    ASSERT_GT(distance, 0);
    p.counters()->timesUsed[hl::Ability::Shield] = 2;
    p.currentFuel = -1;
    p.gameOverReason = "RAN OUT OF FUEL!";
    p.DisableMe();
    ride.seconds(0.4f);
    EXPECT_TRUE(ride.reviveOffers.empty());
    ride.seconds(0.2f);
    ASSERT_EQ(ride.reviveOffers.size(), 1u);
    EXPECT_EQ(ride.reviveOffers[0], "RAN OUT OF FUEL!");
    EXPECT_TRUE(ride.results.empty());

    p.takeDamage(30, glm::vec3(0)); // the offer is open: nothing of the run hurts
    p.continueGameplay();
    EXPECT_FALSE(p.immobilized);
    EXPECT_TRUE(p.revived);
    EXPECT_FLOAT_EQ(p.currentFuel, p.fuel);
    EXPECT_FLOAT_EQ(p.currentHealth, p.health);
    EXPECT_FLOAT_EQ(p.currentArmorHealth, 60);
    EXPECT_EQ(p.gameOverReason, "BIKE WAS DESTROYED!");
    EXPECT_GE(p.counters()->distanceTravelled, distance);
    EXPECT_EQ(p.counters()->timesUsed[hl::Ability::Shield], 2); // the uses before the revive still count for the run

    p.takeDamage(1000, glm::vec3(0));
    ride.seconds(0.6f);
    EXPECT_EQ(ride.reviveOffers.size(), 1u);
    ASSERT_EQ(ride.results.size(), 1u);
    EXPECT_EQ(ride.results[0].gameOverReason, "BIKE WAS DESTROYED!");
    EXPECT_EQ(ride.results[0].powerupShieldTimesUsed, 2);
}

// A second stop while the bike is down (the level's timer, its objectives) ends nothing again,
// and the results go out once however many paths ask for them (the offer's skip, a late call).
TEST(PlayerRunEnd, aSecondStopInTheDeathWindowEndsTheRunOnce) {
    ReviveRide ride;
    ride.startRun();
    Player& p = ride.player();
    p.DisableMe();
    ride.seconds(0.3f);
    p.gameOverReason = "RAN OUT OF TIME";
    p.DisableMe();
    ride.seconds(1);
    EXPECT_EQ(ride.reviveOffers.size(), 1u);
    p.showGameOver(); // skipped
    p.showGameOver();
    EXPECT_EQ(ride.results.size(), 1u);
}

// Results reached inside the half second (a script's end) take the revive decision with them: no
// offer opens over them, and the run is paid once.
TEST(PlayerRunEnd, resultsInTheDeathWindowCancelTheReviveOffer) {
    ReviveRide ride;
    ride.startRun();
    Player& p = ride.player();
    p.DisableMe();
    p.showGameOver();
    ride.seconds(1);
    EXPECT_TRUE(ride.reviveOffers.empty());
    EXPECT_EQ(ride.results.size(), 1u);
}

// The offer is decided when the half second is over: a level completed in the meantime goes to
// the results.
TEST(PlayerRunEnd, aLevelCompletedInTheDeathWindowIsNeverOfferedARevive) {
    ReviveRide ride;
    ride.startRun();
    Player& p = ride.player();
    p.takeDamage(1000, glm::vec3(0));
    ride.seconds(0.2f);
    ride.level->levelState = LevelState::End;
    p.gameOverReason = "LEVEL COMPLETE";
    p.DisableMe();
    ride.seconds(0.5f);
    EXPECT_TRUE(ride.reviveOffers.empty());
    ASSERT_EQ(ride.results.size(), 1u);
    EXPECT_EQ(ride.results[0].gameOverReason, "LEVEL COMPLETE");
}

// A restart or the menus inside the half second: the old run's end never fires in the new run or
// the menus, nor does its head start.
TEST(PlayerRunEnd, restartOrMenusInTheDeathWindowCancelTheOldRunsCalls) {
    for (bool toMenus : {false, true}) {
        ReviveRide ride;
        ride.startRun();
        Player& p = ride.player();
        p.invoke(&Player::startHeadStart, 0.75f);
        p.takeDamage(1000, glm::vec3(0));
        ride.seconds(0.25f);
        if (toMenus) {
            ride.run->setPhase(RunPhase::Menus);
            p.leaveRun();
        } else {
            ride.startRun(false);
        }
        ride.seconds(2);
        EXPECT_TRUE(ride.reviveOffers.empty()) << toMenus;
        EXPECT_TRUE(ride.results.empty()) << toMenus;
        EXPECT_FALSE(p.isInvoking()) << toMenus;
        if (!toMenus) {
            EXPECT_FALSE(p.immobilized);
        }
    }
}

// A run's routine stops with a restart; the bike's other routines go on.
TEST(PlayerRunEnd, runRoutinesStopWhenTheRunStartsAgain) {
    RideFixture ride;
    ride.startRun();
    Player& p = ride.player();
    int runTicks = 0, otherTicks = 0;
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            n++;
            co_await nextFrame();
        }
    };
    p.startRunRoutine(ticker(runTicks));
    p.startRoutine(ticker(otherTicks));
    ride.steps(3);
    ride.player().GameplayStarted();
    const int runAt = runTicks, otherAt = otherTicks;
    ride.steps(3);
    EXPECT_EQ(runTicks, runAt);
    EXPECT_GT(otherTicks, otherAt);
}

// The powerup counters start from nothing at a run start (and only there).
TEST(PlayerRunEnd, powerupCountersClearAtRunStart) {
    RideFixture ride;
    ride.startRun();
    ride.player().counters()->timesUsed[hl::Ability::Missile] = 3;
    ride.player().GameplayStarted();
    EXPECT_EQ(ride.player().counters()->timesUsed[hl::Ability::Missile], 0);
}
