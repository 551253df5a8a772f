#include "tests/ride/RideFixture.h"
#include "world/LevelManager.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {
// A bike on the road in a level that asks for a long ride, started as the game starts it.
struct LevelRide : test::RideFixture {
    LevelManager* lm = nullptr;
    LevelRide() {
        lm = &scene.createObject("Level Manager").addComponent<LevelManager>();
        Levels far;
        far.travelDistance = 100000;
        far.time = 600;
        lm->levels = {far};
        bike->events.starting.connect([this] { lm->setLevel(1); });
    }
};
} // namespace

// Each unit ridden counts once: while the bike is down the objective stands still, however long
// the screen stays on the run.
TEST(PlayerLevel, travelCountsEachUnitOnceAndNotWhileTheBikeIsDown) {
    LevelRide ride;
    ride.startRun();
    const float z0 = ride.position().z;
    const float left0 = ride.lm->travelDistance;
    ride.seconds(3);
    const float ridden = ride.position().z - z0;
    ASSERT_GT(ridden, 10);
    EXPECT_NEAR(left0 - ride.lm->travelDistance, ridden, 0.5f);
    ride.player().DisableMe();
    const float atCrash = ride.lm->travelDistance;
    ride.seconds(0.4f);
    EXPECT_FLOAT_EQ(ride.lm->travelDistance, atCrash);
}

// Top-speed time counts down as a float and stops at 0, never below.
TEST(PlayerLevel, topSpeedTimeCountsDownToZero) {
    LevelRide ride;
    ride.lm->levels[0].maintainTopSpeedTime = 1;
    ride.startRun();
    ride.player().currentSpeed = ride.player().maximumSpeed;
    ride.player().timeSinceAcceleration = 100; // stays at the top
    ride.seconds(0.5f);
    EXPECT_GT(ride.lm->maintainTopSpeedTime, 0.3f);
    EXPECT_LT(ride.lm->maintainTopSpeedTime, 0.7f);
    ride.seconds(1);
    EXPECT_FLOAT_EQ(ride.lm->maintainTopSpeedTime, 0);
}
