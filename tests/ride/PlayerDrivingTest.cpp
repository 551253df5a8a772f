/*
 * Checks the riding model frame by frame: the state a run starts with, then acceleration, braking,
 * boost, fuel, steering and hovering. Each test builds a fixture, changes stats or keys, steps the
 * ride and compares the result with a formula or a worked number. Steering is ignored early in a
 * run, so tests that press keys at once use startRun(), while those that look at the opening pass
 * false. Stats the start copies into current values must be set before it.
 */
#include "RideFixture.h"

#include "engine/math/MathUtil.h"
#include "progression/InGameData.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;

TEST(PlayerRunStart, startsAtTheOriginWithFullTanksAndTheModelsPlates) {
    RideFixture ride;
    Player& p = ride.player();
    // Position, fuel and distance are spoiled first, so the checks below can pass only if the
    // start resets them.
    ride.bike->transform().setPosition({3, 1, 500});
    p.currentFuel = 1;
    p.counters()->distanceTravelled = 77;
    ride.startRun(false);
    EXPECT_EQ(ride.position(), glm::vec3(0));
    EXPECT_FLOAT_EQ(p.currentSpeed, p.tuning.minimumSpeed);
    EXPECT_FLOAT_EQ(p.currentFuel, p.fuel);
    EXPECT_FLOAT_EQ(p.currentHealth, p.health);
    EXPECT_FLOAT_EQ(p.currentArmorHealth, 60);
    EXPECT_FLOAT_EQ(p.currentBoostTime, p.tuning.boostTime);
    EXPECT_FLOAT_EQ(p.currentBoostRefill, p.tuning.boostRefill);
    EXPECT_EQ(p.counters()->distanceTravelled, 0);
    EXPECT_EQ(p.gameOverReason, "BIKE WAS DESTROYED!");
    ASSERT_TRUE(p.HBGO);
    EXPECT_EQ(p.HBGO->transform().parent(), &ride.bike->transform());
    // Level 3 armor: the first three plates show; the strap is not a plate.
    for (int k = 1; k <= 5; k++) {
        // Plate names count from 1 and the array from 0. Three plates stand for 60 armour, 20
        // each.
        ASSERT_TRUE(p.armors[size_t(k - 1)]) << k;
        EXPECT_EQ(p.armors[size_t(k - 1)]->name(), "armor_" + std::to_string(k));
        EXPECT_EQ(p.armors[size_t(k - 1)]->activeSelf(), k <= 3) << k;
    }
    // A second start replaces the model instead of stacking another.
    GameObject* first = p.HBGO.get();
    p.GameplayStarted();
    ride.step();
    EXPECT_NE(p.HBGO.get(), first);
    EXPECT_EQ(ride.bike->transform().childCount(), 2); // the camera anchor and one model
}

TEST(PlayerRunStart, tiltSensitivityDefaultsToOneHundredAndFollowsTheSlider) {
    RideFixture ride;
    ride.startRun(false);
    EXPECT_FLOAT_EQ(Prefs::getFloat("TiltSensitivity"), 0.5f); // (100 - 40) / (160 - 40)
    EXPECT_FLOAT_EQ(ride.player().tiltSensitivity, 100);
    Prefs::setFloat("TiltSensitivity", 1);
    ride.player().GameplayStarted();
    // The stored 0 to 1 value maps onto 40 to 160: 0.5 gives 40 + 0.5 x 120 = 100, and 1 gives
    // 160. The new setting is read when the run starts again.
    EXPECT_FLOAT_EQ(ride.player().tiltSensitivity, 160);
}

TEST(PlayerDriving, accelerationGrowsWithTimeAndRestartsFromOneAfterTheBrake) {
    RideFixture ride;
    Player& p = ride.player();
    ride.startRun(false);
    const float dt = RideFixture::kFrame;
    // Each frame adds acceleration x (time since the last reset) x dt: ever larger steps.
    float previousGain = 0;
    // The timer advances before the speed does, so the first frame already gains acceleration x dt
    // x dt and the tenth gains ten times that. The top speed must stay out of reach for these 120
    // frames, or the gain would stop growing.
    for (int i = 1; i <= 120; i++) {
        float before = p.currentSpeed;
        ride.step();
        float gain = p.currentSpeed - before;
        EXPECT_NEAR(p.timeSinceAcceleration, i * dt, 1e-4f);
        EXPECT_NEAR(gain, p.acceleration * i * dt * dt, 1e-4f);
        EXPECT_GT(gain, previousGain);
        previousGain = gain;
    }
    // Brake a little, release: the growth starts again from 1 second, not from 0.
    ride.steps(10);
    RideFixture::key("S", true);
    ride.step();
    EXPECT_FLOAT_EQ(p.timeSinceAcceleration, 1);
    RideFixture::key("S", false);
    float before = p.currentSpeed;
    ride.step();
    EXPECT_NEAR(p.timeSinceAcceleration, 1 + dt, 1e-5f);
    EXPECT_NEAR(p.currentSpeed - before, p.acceleration * (1 + dt) * dt, 1e-4f);
    // It tops out at the maximum speed.
    ride.seconds(20);
    EXPECT_FLOAT_EQ(p.currentSpeed, p.maximumSpeed);
}

TEST(PlayerDriving, brakingNeverGoesBelowTheMinimumSpeed) {
    struct Case { float speed, brake, dt, expected; };
    // Braking takes 10 x brake per second: 30 - 10 x 2 x 0.1 = 28. The second case would reach 8.5
    // and the third, with its long frame, would go below zero; both stop at the minimum of 10.
    for (auto c : {Case{30, 2, 0.1f, 28}, Case{10.5f, 2, 0.1f, 10}, Case{10, 5, 1.0f / 3, 10}}) {
        RideFixture ride;
        ride.startRun();
        Player& p = ride.player();
        p.currentSpeed = c.speed;
        p.brake = c.brake;
        RideFixture::key("S", true);
        ride.step(c.dt);
        EXPECT_NEAR(p.currentSpeed, c.expected, 1e-4f) << c.speed;
    }
}

TEST(PlayerBoost, drainsAndRefillsWithBothTankFieldsInStep) {
    RideFixture ride;
    ride.startRun();
    Player& p = ride.player();
    RideFixture::key("LeftShift", true);
    float full = p.currentBoostTime;
    ride.step();
    ASSERT_TRUE(p.isBoosting);
    // Starts at 1 because the step above has already drained one frame's worth. The limit of 1000
    // ends the loop if the tank never empties.
    int frames = 1;
    while (p.currentBoostTime > 0 && frames < 1000) {
        ride.step();
        frames++;
        // The two fields run on different scales, so they are compared as fractions of their own
        // full values.
        EXPECT_NEAR(p.currentBoostTime / p.tuning.boostTime, p.currentBoostRefill / p.tuning.boostRefill, 1e-5f);
        EXPECT_LE(p.currentSpeed, p.maximumSpeed + p.tuning.boost);
    }
    // Empty after boostTime seconds; the next frame ends the boost though the key is still held.
    EXPECT_NEAR(frames * RideFixture::kFrame, full, 1.5f * RideFixture::kFrame);
    ride.step();
    EXPECT_FALSE(p.isBoosting);
    // Holding the key does not restart the boost, yet the tank is refilling during this second,
    // which is why the wait below subtracts 1.
    ride.seconds(1);
    EXPECT_FALSE(p.isBoosting);
    RideFixture::key("LeftShift", false);
    // The refill takes boostRefill seconds from empty, the two fields together.
    ride.seconds(p.tuning.boostRefill - 1 - 0.1f);
    EXPECT_LT(p.currentBoostRefill, p.tuning.boostRefill);
    EXPECT_NEAR(p.currentBoostTime / p.tuning.boostTime, p.currentBoostRefill / p.tuning.boostRefill, 1e-5f);
    ride.seconds(0.2f);
    EXPECT_FLOAT_EQ(p.currentBoostRefill, p.tuning.boostRefill);
    EXPECT_FLOAT_EQ(p.currentBoostTime, p.tuning.boostTime);
}

TEST(PlayerBoost, theEndOfABoostClampsAtOnceOrBrakesAtTwiceTheRate) {
    for (bool braking : {false, true}) {
        RideFixture ride;
        ride.startRun();
        Player& p = ride.player();
        p.currentSpeed = p.maximumSpeed;
        RideFixture::key("LeftShift", true);
        ride.seconds(1);
        // Makes sure there is real overspeed to lose; without it the two endings could not be told
        // apart.
        ASSERT_GT(p.currentSpeed, p.maximumSpeed + 5);
        RideFixture::key("LeftShift", false);
        RideFixture::key("S", braking);
        float before = p.currentSpeed;
        ride.step();
        // Without the brake, one frame drops the speed straight to the maximum. With it, the
        // overspeed bleeds off at 20 x brake per second, double the normal braking rate.
        if (!braking) EXPECT_FLOAT_EQ(p.currentSpeed, p.maximumSpeed);
        else EXPECT_NEAR(before - p.currentSpeed, 20 * p.brake * RideFixture::kFrame, 1e-4f);
    }
}

TEST(PlayerFuel, burnsOneUnitPerUnitRiddenAndEndsTheRunBelowZeroOnly) {
    struct Case { float fuel; bool ends; };
    // One unit of riding leaves 1 - 1 = 0, which still rides on, or 0.5 - 1 = -0.5, which ends the
    // run. The tank is not clamped at zero.
    for (auto c : {Case{1, false}, Case{0.5f, true}}) {
        RideFixture ride;
        ride.startRun();
        Player& p = ride.player();
        p.currentFuel = c.fuel;
        p.PreviousZPosition = ride.position().z - 1; // this frame rides one unit
        p.burnFuel();
        EXPECT_FLOAT_EQ(p.currentFuel, c.fuel - 1);
        EXPECT_EQ(p.immobilized, c.ends) << c.fuel;
        EXPECT_EQ(p.gameOverReason, c.ends ? "RAN OUT OF FUEL!" : "BIKE WAS DESTROYED!");
    }
}

TEST(PlayerFuel, aRunOnASmallTankEndsOutOfFuelAndOpensTheResults) {
    RideFixture ride;
    // Set before the start, which fills the current fuel from this capacity.
    ride.player().fuel = 40;
    ride.startRun();
    Player& p = ride.player();
    for (int i = 0; i < 600 && !p.immobilized; i++) {
        ride.step();
        if (!p.immobilized) {
            // The run starts at z = 0 and burns one unit per unit ridden, so after 15 units the
            // tank of 40 holds 25.
            EXPECT_NEAR(p.currentFuel, p.fuel - ride.position().z, 0.05f);
        }
    }
    ASSERT_TRUE(p.immobilized);
    EXPECT_EQ(p.gameOverReason, "RAN OUT OF FUEL!");
    EXPECT_TRUE(p.rb->useGravity());
    // Going down does not open the results at once; they follow after the delay below.
    EXPECT_TRUE(ride.results.empty());
    ride.seconds(0.6f); // no revive ad in this scene: the results after half a second
    ASSERT_EQ(ride.results.size(), 1u);
    EXPECT_EQ(ride.results[0].gameOverReason, "RAN OUT OF FUEL!");
    EXPECT_TRUE(ride.reviveOffers.empty());
}

TEST(PlayerDriving, inputIsIgnoredForTheFirstSecondAndAHalf) {
    RideFixture ride;
    ride.startRun(false);
    Player& p = ride.player();
    RideFixture::key("D", true);
    ride.seconds(1.4f);
    EXPECT_FLOAT_EQ(p.turnDirection, 0);
    EXPECT_NEAR(ride.position().x, 0, 1e-3f);
    // Brings the run to 1.6 seconds, just past the limit, with the key held all along: no fresh
    // press is needed.
    ride.seconds(0.2f);
    EXPECT_FLOAT_EQ(p.turnDirection, p.turnRange);
}

TEST(PlayerDriving, steerLeftYawsWithinTheRangeMovesLeftAndLettingGoCentres) {
    RideFixture ride;
    ride.startRun();
    Player& p = ride.player();
    RideFixture::key("A", true);
    ride.seconds(0.5f);
    EXPECT_FLOAT_EQ(p.turnDirection, -p.turnRange);
    // Euler angles may read a left turn as 330 rather than -30; deltaAngle gives the signed value.
    float yaw = deltaAngle(0, ride.bike->transform().eulerAngles().y);
    EXPECT_NEAR(yaw, -p.turnRange, 0.01f);
    EXPECT_NEAR(ride.bike->transform().eulerAngles().x, 0, 0.01f); // never pitches
    EXPECT_LT(ride.position().x, -0.5f);
    RideFixture::key("A", false);
    ride.step();
    // The turn direction snaps to zero in one frame, while the bike's yaw needs time to follow,
    // hence the wait before it is checked.
    EXPECT_FLOAT_EQ(p.turnDirection, 0);
    ride.seconds(0.5f);
    EXPECT_NEAR(deltaAngle(0, ride.bike->transform().eulerAngles().y), 0, 0.01f);
    // Both keys: right wins.
    RideFixture::key("A", true);
    RideFixture::key("Right", true);
    ride.step();
    EXPECT_FLOAT_EQ(p.turnDirection, p.turnRange);
}

TEST(PlayerDriving, hoversAboutItsBaseHeightAndKeepsTheShadowUnderIt) {
    RideFixture ride;
    Player& p = ride.player();
    p.tuning.YZeroCrossing = 0.4f;
    p.tuning.hoverMotion = 0.1f;
    GameObject& shadow = ride.scene.createObject("Shadow");
    p.blobShadow.reset(&shadow);
    ride.startRun();
    for (int i = 0; i < 30; i++) {
        ride.step();
        // With these settings the height swings between 0.3 and 0.5, while the shadow follows x
        // and z but stays at -0.6.
        EXPECT_NEAR(ride.position().y, 0.4f + std::sin(5 * Time::time()) * 0.1f, 1e-4f);
        EXPECT_FLOAT_EQ(shadow.transform().position().x, ride.position().x);
        EXPECT_FLOAT_EQ(shadow.transform().position().z, ride.position().z);
        EXPECT_FLOAT_EQ(shadow.transform().position().y, -0.6f);
    }
}

TEST(PlayerRunStart, statsAndAbilitiesComeFromTheSelectedBikeAtItsCurrentLevels) {
    RideFixture ride;
    GameObject& store = ride.scene.createObject("InGameData");
    // The upgrade data must exist before the start, which copies the stats from it. Index 0 below
    // is the first bike and its lowest level; only armour is raised, so 2 + 1 gives level 3 and 60
    // armour.
    auto& data = store.addComponent<InGameData>();
    ASSERT_FALSE(data.hoverBikeUpgrades.empty());
    data.playerData.Armor[0] = 2; // armor plates come from the upgrade level + 1
    ride.startRun(false);
    const HoverBikeUpgrades& b = data.hoverBikeUpgrades[0];
    Player& p = ride.player();
    EXPECT_FLOAT_EQ(p.acceleration, b.Acceleration[0]);
    EXPECT_FLOAT_EQ(p.maximumSpeed, b.Speed[0]);
    EXPECT_FLOAT_EQ(p.brake, b.Brake[0]);
    EXPECT_FLOAT_EQ(p.turnRange, b.TurnRadius[0]);
    EXPECT_FLOAT_EQ(p.turnSpeed, b.TurnSpeed[0]);
    EXPECT_FLOAT_EQ(p.fuel, b.FuelTank[0]);
    EXPECT_FLOAT_EQ(p.currentFuel, b.FuelTank[0]);
    EXPECT_FLOAT_EQ(p.health, b.Health[0]);
    EXPECT_EQ(p.armorLevel, 3);
    EXPECT_FLOAT_EQ(p.currentArmorHealth, 60);
    EXPECT_FLOAT_EQ(p.abilityDiamondMultiplier, b.diamondMultiplier);
    EXPECT_EQ(p.abilityHeadStart, b.headStart);
}
