#include "TrafficFixture.h"
#include "world/Layers.h"
#include "world/Mine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hl {
namespace {

using test::TrafficFixture;

float gap_law(float maxSpeed, float distance) {
    return maxSpeed * std::clamp((distance - 10) / 50, 0.0f, 1.0f);
}

// Two vehicles 12 units apart in one lane: the rear one sees the front one and follows the gap
// law; the front one sees an empty road.
TEST(TrafficVehicle, rearVehicleFollowsTheGap) {
    TrafficFixture t(2, 0, false);
    TrafficVehicle& rear = *t.vehicles()[0];
    TrafficVehicle& front = *t.vehicles()[1];
    t.pool->placeVehicle(rear, {-2, 0.5f, 100});
    t.pool->placeVehicle(front, {-2, 0.5f, 112});
    for (int i = 0; i < 30; i++) {
        t.frame();
        const float gap = front.transform().position().z - rear.transform().position().z;
        EXPECT_NEAR(rear.distance, gap * 3, 1e-3f) << i;
        EXPECT_NEAR(rear.desiredSpeed, gap_law(rear.maximumSpeed, rear.distance), 1e-4f) << i;
        EXPECT_EQ(front.distance, TrafficVehicle::kFreeRoad);
        EXPECT_NEAR(front.desiredSpeed, 0.8f * front.maximumSpeed, 1e-4f);
    }
    // Randomised per trip in [base, 1.5 base].
    for (TrafficVehicle* v : {&rear, &front}) {
        EXPECT_GE(v->maximumSpeed, 10);
        EXPECT_LE(v->maximumSpeed, 15);
    }
}

TEST(TrafficVehicle, gapLawByDistance) {
    struct Case { float distance, share; };
    for (Case c : {Case{50, 0.8f}, Case{60, 1}, Case{200, 1}, Case{35, 0.5f}, Case{10, 0}, Case{3, 0}, Case{-9, 0}})
        EXPECT_NEAR(TrafficVehicle::speedForDistance(20, c.distance), 20 * c.share, 1e-4f) << c.distance;
}

// Only traffic and the bike ahead change the remembered distance; a wreck, a plain box and an empty
// road leave it as it was, and SpeedUp forgets it every four seconds.
TEST(TrafficVehicle, whatTheRaySees) {
    struct Case { const char* what; int layer; const char* tag; bool counts; };
    for (Case c : {Case{"traffic", layers::kTraffic, "Untagged", true},
                   Case{"bike", 0, "Player", true}, Case{"wreck", layers::kWreckedTraffic, "Untagged", false},
                   Case{"box", 0, "Untagged", false}}) {
        TrafficFixture t(1, 0, false);
        TrafficVehicle& v = *t.vehicles()[0];
        t.pool->placeVehicle(v, {2, 0.5f, 100});
        v.distance = 22; // something seen earlier
        GameObject& ahead = t.scene.createObject(c.what);
        ahead.setLayer(c.layer);
        ahead.setTag(c.tag);
        ahead.transform().setPosition({2, 0.5f, 110});
        ahead.addComponent<BoxCollider>().setSize({2, 1.5f, 4});
        t.frame();
        const float seen = (110 - v.transform().position().z) * 3;
        EXPECT_NEAR(v.distance, c.counts ? seen : 22, 1e-3f) << c.what;
        EXPECT_NE(v.hit.gameObject, nullptr) << c.what;
        ahead.setActive(false);
        t.seconds(4.1f);
        EXPECT_EQ(v.distance, TrafficVehicle::kFreeRoad) << c.what;
    }
}

TEST(TrafficVehicle, rayHittingNothingKeepsTheDistance) {
    TrafficFixture t(1, 0, false);
    TrafficVehicle& v = *t.vehicles()[0];
    t.pool->placeVehicle(v, {2, 0.5f, 100});
    v.distance = 31;
    t.frame();
    EXPECT_EQ(v.hit.gameObject, nullptr);
    EXPECT_EQ(v.distance, 31);
}

// A vehicle destroyed inside its spawn protection counts once, however often it is hit again, and
// stays on the road; once the protection is over a further hit wrecks it without counting again.
TEST(TrafficVehicle, destroyedInsideProtectionCountsOnce) {
    TrafficFixture t(1, 0, false);
    t.level->currentLevel = 3;
    t.level->destroyTraffic = 5;
    t.level->destroyLTV = 5;
    TrafficVehicle& v = *t.vehicles()[0];
    t.pool->placeVehicle(v, {2, 0.5f, 100});
    t.frames(3);
    ASSERT_LT(v.spawnProtection, TrafficVehicle::kSpawnProtection);
    for (int i = 0; i < 4; i++) v.takeDamage(100, {0, 0, 1}, "Bullet", 50);
    EXPECT_EQ(t.destroyedHeard, 1);
    EXPECT_EQ(t.level->destroyTraffic, 4);
    EXPECT_EQ(t.level->destroyLTV, 4);
    EXPECT_FALSE(v.immobilized);
    EXPECT_EQ(v.gameObject().layer(), layers::kTraffic);
    EXPECT_TRUE(v.modelDamaged->activeSelf());
    EXPECT_TRUE(v.ExplosionParticle->activeSelf());
    t.seconds(0.5f);
    v.takeDamage(10, {0, 0, 1}, "Bullet", 50);
    EXPECT_TRUE(v.immobilized);
    EXPECT_EQ(t.destroyedHeard, 1);
    EXPECT_EQ(t.level->destroyTraffic, 4);
    // Placed again, it can be counted again.
    t.pool->placeVehicle(v, {2, 0.5f, 300});
    EXPECT_FALSE(v.destructionCounted);
    t.seconds(0.6f);
    v.takeDamage(1000, {0, 0, 1}, "Bullet", 50);
    EXPECT_EQ(t.destroyedHeard, 2);
}

// A wreck after the protection: immobilized, on the wreck layer, damaged model, gravity on, hover
// jets off, blinking every 0.25 s; once behind the camera it is placed again whole.
TEST(TrafficVehicle, wreckBlinksAndIsRecycledWhole) {
    TrafficFixture t(1, 0);
    t.moveCamera(0);
    t.frame();
    TrafficVehicle& v = *t.vehicles()[0];
    ASSERT_TRUE(v.gameObject().activeSelf());
    t.seconds(0.6f);
    const float speedBefore = v.desiredSpeed;
    v.takeDamage(v.currentHealth, {0, 0, 1}, "Bullet", 50);
    EXPECT_TRUE(v.immobilized);
    EXPECT_EQ(v.gameObject().layer(), layers::kWreckedTraffic);
    EXPECT_FALSE(v.modelIntact->activeSelf());
    EXPECT_TRUE(v.modelDamaged->activeSelf());
    EXPECT_TRUE(v.rb->useGravity());
    EXPECT_FALSE(v.HoverParticles[0]->activeSelf());
    EXPECT_EQ(t.destroyedHeard, 1);
    MeshRenderer& trim = *v._renderers[1];
    bool shown = trim.enabled();
    int flips = 0;
    for (int i = 0; i < 60; i++) { // one second: four blinks
        t.frame();
        if (trim.enabled() != shown) {
            flips++;
            shown = trim.enabled();
        }
    }
    EXPECT_EQ(flips, 4);
    EXPECT_LT(v.desiredSpeed, speedBefore); // a wreck slows down
    // The camera passes it: placed again like an intact vehicle.
    t.moveCamera(v.transform().position().z + 20);
    t.frame();
    EXPECT_FALSE(v.immobilized);
    EXPECT_EQ(v.gameObject().layer(), layers::kTraffic);
    EXPECT_EQ(v.currentHealth, v.health);
    EXPECT_TRUE(v.modelIntact->activeSelf());
    EXPECT_FALSE(v.modelDamaged->activeSelf());
    EXPECT_FALSE(v.ExplosionParticle->activeSelf());
    EXPECT_TRUE(v.HoverParticles[0]->activeSelf());
    EXPECT_FALSE(v.rb->useGravity());
    for (auto& r : v._renderers) EXPECT_TRUE(r->enabled());
    t.seconds(1);
    for (auto& r : v._renderers) EXPECT_TRUE(r->enabled()); // no longer blinking
}

// The level counters by sender and kind, under the rule every witness follows.
TEST(TrafficVehicle, levelCountersBySenderAndKind) {
    struct Case {
        bool heavy;
        const char* sender;
        int level;
        bool concluded;
        int traffic, shockwave, htv, ltv; // after one kill, from 2 each
    };
    for (Case c : {Case{false, "Bullet", 1, false, 1, 2, 2, 1}, Case{true, "Bullet", 1, false, 1, 2, 1, 2},
                   Case{true, "EMP", 1, false, 2, 1, 1, 2}, Case{false, "Mine", 2, false, 1, 2, 2, 1},
                   Case{false, "Missile 3", 1, false, 1, 2, 2, 1}, Case{true, "EMP", 0, false, 2, 2, 2, 2},
                   Case{false, "Bullet", 1, true, 2, 2, 2, 2}}) {
        TrafficFixture t(1, 1, false);
        t.level->currentLevel = c.level;
        t.level->levelConcluded = c.concluded;
        t.level->destroyTraffic = t.level->destroyTrafficByShockwave = t.level->destroyHTV = t.level->destroyLTV = 2;
        TrafficVehicle& v = *t.pool->nextFreeVehicle(c.heavy ? "HTV" : "LTV");
        t.pool->placeVehicle(v, {2, 0.5f, 100});
        t.seconds(0.6f);
        v.takeDamage(1000, {0, 1, 0}, c.sender, 50);
        const std::string what = std::string(c.sender) + (c.heavy ? " heavy" : " light");
        EXPECT_EQ(t.level->destroyTraffic, c.traffic) << what;
        EXPECT_EQ(t.level->destroyTrafficByShockwave, c.shockwave) << what;
        EXPECT_EQ(t.level->destroyHTV, c.htv) << what;
        EXPECT_EQ(t.level->destroyLTV, c.ltv) << what;
    }
    // A counter at 0 (no such objective) stays at 0.
    TrafficFixture t(1, 0, false);
    t.level->currentLevel = 1;
    TrafficVehicle& v = *t.vehicles()[0];
    t.pool->placeVehicle(v, {2, 0.5f, 100});
    v.takeDamage(1000, {0, 1, 0}, "Bullet", 50);
    EXPECT_EQ(t.level->destroyTraffic, 0);
    EXPECT_EQ(t.level->destroyLTV, 0);
}

// A vehicle driving into a hacked mine 0 to 110 ahead of the bike is blown up by it and counts as
// traffic destroyed; an armed mine, or one outside that reach, leaves it alone.
TEST(TrafficVehicle, aHackedMineAheadOfTheBikeIsLethal) {
    struct Case { bool hacked; float ahead; bool lethal; };
    for (Case c : {Case{true, 50, true}, Case{true, 0, true}, Case{false, 50, false}, Case{true, 110, false},
                   Case{true, -5, false}}) {
        TrafficFixture t(1, 0, false);
        t.level->currentLevel = 1;
        t.level->destroyTraffic = 2;
        GameObject& bike = t.scene.createObject("Bike");
        bike.setTag("Player");
        bike.transform().setPosition({0, 0, 200});
        GameObject& m = t.scene.createObject("Mine");
        m.setTag(Mine::kTag);
        m.transform().setPosition({2, 0.5f, 200 + c.ahead});
        m.addComponent<BoxCollider>().isTrigger = true;
        Mine& mine = m.addComponent<Mine>();
        if (c.hacked) mine.hack();
        TrafficVehicle& v = *t.vehicles()[0];
        t.pool->placeVehicle(v, {2, 0.5f, 200 + c.ahead - 3});
        t.seconds(0.5f);
        const std::string what = std::to_string(c.hacked) + " " + std::to_string(c.ahead);
        EXPECT_EQ(v.currentHealth <= 0, c.lethal) << what;
        EXPECT_EQ(t.level->destroyTraffic, c.lethal ? 1 : 2) << what;
        EXPECT_EQ(mine.colliderEnabled(), !c.lethal) << what; // it explodes once, with the vehicle
    }
}

// A bike's contact inside the protection sends the vehicle to the wreck layer and makes it blink,
// but does not immobilize it.
TEST(TrafficVehicle, protectedVehicleIsNotWreckedButBlinks) {
    TrafficFixture t(1, 0, false);
    TrafficVehicle& v = *t.vehicles()[0];
    t.pool->placeVehicle(v, {2, 0.5f, 100});
    t.frame();
    v.renderInvisible();
    v.DisableMe();
    EXPECT_FALSE(v.immobilized);
    EXPECT_EQ(v.gameObject().layer(), layers::kWreckedTraffic);
    EXPECT_TRUE(v.isInvoking(&TrafficVehicle::RenderInvisible));
    v.renderInvisible(); // a second contact schedules no second blink
    t.seconds(0.26f);
    EXPECT_FALSE(v._renderers[0]->enabled());
    t.seconds(0.25f);
    EXPECT_TRUE(v._renderers[0]->enabled());
}

} // namespace
} // namespace hl
