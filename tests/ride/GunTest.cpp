#include "tests/ride/CombatFixture.h"

#include <gtest/gtest.h>

namespace hl::test {

// Holding fire drains the burst and the cooling reserve together; letting go refills the reserve
// at one second per second and the burst with it; an empty burst holds both while fire is held.
TEST(GunHeat, drainsWhileHeldAndRefillsWhenReleased) {
    CombatFixture f;
    f.startRun();
    f.player().burstTime = 2;
    f.player().heatSink = 4;
    f.gun->burstTime = 2;
    f.gun->heatSink = 4;

    CombatFixture::holdFire(true);
    f.seconds(1);
    EXPECT_NEAR(f.gun->burstTime, 1, 0.02f);
    EXPECT_NEAR(f.gun->heatSink, 2, 0.04f);
    EXPECT_NEAR(f.player().currentBurstTime, f.gun->burstTime, 1e-6f);

    CombatFixture::holdFire(false);
    f.seconds(1);
    EXPECT_NEAR(f.gun->heatSink, 3, 0.04f);
    EXPECT_NEAR(f.gun->burstTime, 1.5f, 0.02f);

    // Overheated: no shot and no cooling while the trigger stays down.
    CombatFixture::holdFire(true);
    f.seconds(2);
    EXPECT_EQ(f.gun->burstTime, 0);
    const int flying = f.bikeBullets->inUse();
    f.seconds(0.5f);
    EXPECT_EQ(f.gun->heatSink, 0);
    EXPECT_LE(f.bikeBullets->inUse(), flying);
    EXPECT_FALSE(f.gun->isFiring);
}

// At 15 shots per second a held trigger fires at most one bullet a frame and 15 a second, also at
// frame rates above the fire rate.
TEST(GunHeat, firesAtMostAtItsRate) {
    for (float frame : {1.0f / 60, 1.0f / 120}) {
        CombatFixture f;
        f.startRun();
        f.player().burstTime = f.gun->burstTime = 5;
        f.player().heatSink = f.gun->heatSink = 5;
        f.gun->bulletFireRate = 15;
        int fired = 0, lastIndex = f.bikeBullets->index;
        CombatFixture::holdFire(true);
        for (int i = 0; i < int(1 / frame); i++) {
            f.step(frame);
            const int shots = (f.bikeBullets->index - lastIndex + 20) % 20;
            EXPECT_LE(shots, 1);
            fired += shots;
            lastIndex = f.bikeBullets->index;
        }
        // The next shot waits until the clock is past its time: at 60 frames a second that is every
        // fifth frame.
        EXPECT_GE(fired, 12) << frame;
        EXPECT_LE(fired, 15) << frame;
    }
}

// An enemy fires its bursts only from more than 22 units ahead of the bike, never while hacked.
TEST(EnemyGun, firesOnlyFromFarEnoughAheadAndNotWhileHacked) {
    struct Case { float ahead; float hack; bool fires; };
    for (Case c : {Case{20, 0, false}, Case{23, 0, true}, Case{40, 0, true}, Case{40, 30, false}}) {
        CombatFixture f;
        f.startRun();
        f.enemies->placesEnemies = false;
        Enemy* e = f.enemies->placeEnemy(1, f.position() + glm::vec3(0, 0, c.ahead));
        ASSERT_TRUE(e);
        e->farFromPlayer = c.ahead; // holds its place ahead of the bike
        e->hDuration = c.hack;
        const int before = f.enemyBullets->index;
        // Long enough for the cool-down and a whole burst.
        for (int i = 0; i < 150; i++) {
            e->transform().setPosition(f.position() + glm::vec3(0, 0, c.ahead));
            f.step();
        }
        EXPECT_EQ(f.enemyBullets->index != before, c.fires) << c.ahead << " hack " << c.hack;
    }
}

} // namespace hl::test
