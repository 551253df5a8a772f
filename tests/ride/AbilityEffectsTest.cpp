#include "tests/ride/AbilityFixture.h"

#include <gtest/gtest.h>

using namespace hl;

// Hack with only mines ahead defuses them, pays once and counts both hack objectives; with
// everything hacked a second press costs nothing.
TEST(AbilityEffects, hackDefusesTheMinesAheadOnceAndThenCostsNothing) {
    test::AbilityFixture ride;
    ride.levelNo = 1;
    ride.level->levels[0].hackOnSentient = ride.level->levels[0].hackOnMine = 2;
    ride.startBareRun();
    ride.run->charges[hl::Ability::Hacktivist] = 2;
    ride.abilities().Hack(); // nothing ahead: free
    EXPECT_EQ(ride.run->charges[hl::Ability::Hacktivist], 2);
    ride.placeField(60);
    ride.abilities().Hack();
    for (const Ref<Mine>& m : ride.abilities().mines) EXPECT_TRUE(m->isHacked);
    EXPECT_EQ(ride.abilities().mines.size(), 2u);
    EXPECT_EQ(ride.run->charges[hl::Ability::Hacktivist], 1);
    EXPECT_EQ(ride.level->hackOnSentient, 1);
    EXPECT_EQ(ride.level->hackOnMine, 1);
    ride.abilities().Hack();
    EXPECT_EQ(ride.run->charges[hl::Ability::Hacktivist], 1);
}

// Hacking the sentient ahead silences it for the bike's hack time.
TEST(AbilityEffects, hackSilencesTheSentientAhead) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->charges[hl::Ability::Hacktivist] = 1;
    Enemy& e = ride.enemyAhead(20);
    ride.abilities().Hack();
    EXPECT_FLOAT_EQ(e.hDuration, ride.player().tuning.hDuration);
    EXPECT_TRUE(e.hacked());
    EXPECT_EQ(ride.player().counters()->timesUsed[hl::Ability::Hacktivist], 1);
}

// The shield needs a sentient ahead; raised, it stands ahead of the bike with its tagged collider,
// and it drops after its time and when the run stops.
TEST(AbilityEffects, theShieldRisesOnlyWithASentientAheadAndDropsOnTime) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->charges[hl::Ability::Shield] = 2;
    ride.abilities().ActivateShield();
    EXPECT_FALSE(ride.abilities().shieldUp());
    EXPECT_EQ(ride.run->charges[hl::Ability::Shield], 2);
    ride.enemyAhead(25);
    ride.abilities().ActivateShield();
    ASSERT_TRUE(ride.abilities().shieldUp());
    ride.abilities().ActivateShield(); // already up
    EXPECT_EQ(ride.run->charges[hl::Ability::Shield], 1);
    ride.step();
    Shield& s = *ride.player().shield;
    EXPECT_NEAR(s.transform().position().z, ride.position().z + s.tuning.ahead, 0.5f);
    EXPECT_TRUE(s._collider->activeInHierarchy());
    ride.seconds(2.2f);
    EXPECT_FALSE(ride.abilities().shieldUp());
    EXPECT_FALSE(s._collider->activeInHierarchy()); // a shield that is down stops no bullet
    ride.enemyAhead(25);
    ride.abilities().ActivateShield();
    ASSERT_TRUE(ride.abilities().shieldUp());
    ride.run->setPhase(RunPhase::Halted);
    ride.step();
    EXPECT_FALSE(ride.abilities().shieldUp());
}

// The missile homes on the sentient that passed the ahead check and destroys it.
TEST(AbilityEffects, theMissileHomesOnTheEnemyAheadAndDestroysIt) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->charges[hl::Ability::Missile] = 1;
    ride.abilities().FireMissile(); // no enemy ahead: nothing, free
    EXPECT_EQ(ride.run->charges[hl::Ability::Missile], 1);
    Enemy& e = ride.enemyAhead(30);
    ride.abilities().FireMissile();
    ASSERT_TRUE(ride.abilities().missileInFlight());
    EXPECT_EQ(ride.abilities().missile->enemy.get(), &e);
    for (int i = 0; i < 600 && ride.abilities().missileInFlight(); i++) ride.step();
    EXPECT_FALSE(ride.abilities().missileInFlight());
    EXPECT_TRUE(e.immobilized);
    EXPECT_EQ(ride.player().counters()->timesUsed[hl::Ability::Missile], 1);
}

// A target gone before the hit ends the flight quietly, hurting nothing.
TEST(AbilityEffects, aMissileWhoseTargetIsGoneEndsQuietly) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->charges[hl::Ability::Missile] = 1;
    Enemy& e = ride.enemyAhead(30);
    ride.abilities().FireMissile();
    ASSERT_TRUE(ride.abilities().missileInFlight());
    const float health = e.currentHealth;
    e.gameObject().setActive(false);
    ride.step();
    EXPECT_FALSE(ride.abilities().missileInFlight());
    EXPECT_FLOAT_EQ(e.currentHealth, health);
    EXPECT_FALSE(e.immobilized);
}

// The shockwave destroys the sentient ahead and explodes the mines in its reach, for a second.
TEST(AbilityEffects, theShockwaveDestroysWhatIsAheadForOneSecond) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->charges[hl::Ability::Emp] = 2;
    Enemy& e = ride.enemyAhead(30);
    ride.seconds(Enemy::kSpawnProtection + 0.1f);
    ride.placeField(50);
    ride.abilities().ActivateEMP();
    ASSERT_TRUE(ride.abilities().empActive());
    ride.abilities().ActivateEMP(); // already running
    EXPECT_EQ(ride.run->charges[hl::Ability::Emp], 1);
    ride.seconds(0.5f);
    EXPECT_TRUE(e.immobilized);
    for (const Ref<Mine>& m : ride.field->getComponent<MineField>()->mines) EXPECT_FALSE(m->colliderEnabled());
    ride.seconds(0.6f);
    EXPECT_FALSE(ride.abilities().empActive());
}
