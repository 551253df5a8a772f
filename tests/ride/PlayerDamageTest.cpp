#include "engine/physics/BoxCollider.h"
#include "ride/BikePickups.h"
#include "world/Collectible.h"
#include "world/LevelManager.h"
#include "world/Mine.h"
#include "tests/ride/RideFixture.h"

#include <gtest/gtest.h>

using namespace hl;
using hl::test::RideFixture;

namespace {
int plates_shown(const Player& p) {
    int n = 0;
    for (auto& plate : p.armors) n += plate && plate->activeSelf();
    return n;
}

// A pickup of `type` next to the bike, its trigger ready for the bike's handler.
Collectible& make_pickup(Scene& scene, CollectibleType type, float health = 0) {
    GameObject& go = scene.createObject("Pickup");
    go.setTag(Collectible::kTag);
    auto& box = go.addComponent<BoxCollider>();
    box.isTrigger = true;
    auto& c = go.addComponent<Collectible>();
    c.collectibleType = type;
    c.health = health;
    return c;
}

Mine& make_mine(Scene& scene, glm::vec3 at, int damage) {
    GameObject& go = scene.createObject("Mine");
    go.setTag(Mine::kTag);
    go.setActive(false);
    go.transform().setPosition(at);
    go.addComponent<BoxCollider>().isTrigger = true;
    auto& m = go.addComponent<Mine>();
    m.damage = damage;
    go.setActive(true);
    return m;
}

// As the physics tells every component of the bike: the pickups and the mines.
void touch(Player& p, Component& other) {
    Collider& c = *other.getComponent<BoxCollider>();
    p.onTriggerEnter(c);
    if (BikePickups* pickups = p.pickups()) pickups->onTriggerEnter(c);
}
} // namespace

// Level 3 armour holds 60: the hits go plate by plate, what the armour cannot hold goes to health
// rounded up, and an exact emptying leaves health alone.
TEST(PlayerDamage, armourGoesFirstPlateByPlateWithTheOverflowRoundedUp) {
    struct Hit { float damage, armorLeft, healthLeft; int plates; };
    RideFixture ride;
    ride.startRun();
    Player& p = ride.player();
    ASSERT_FLOAT_EQ(p.currentArmorHealth, 60);
    ASSERT_EQ(plates_shown(p), 3);
    for (Hit h : {Hit{10, 50, 100, 3}, Hit{45, 5, 100, 1}, Hit{7.5f, 0, 97, 0}, Hit{2.5f, 0, 94.5f, 0}}) {
        p.takeDamage(h.damage, glm::vec3(0));
        EXPECT_FLOAT_EQ(p.currentArmorHealth, h.armorLeft) << h.damage;
        EXPECT_FLOAT_EQ(p.currentHealth, h.healthLeft) << h.damage;
        EXPECT_EQ(plates_shown(p), h.plates) << h.damage;
    }

    RideFixture exact;
    exact.startRun();
    exact.player().takeDamage(60, glm::vec3(0));
    EXPECT_FLOAT_EQ(exact.player().currentArmorHealth, 0);
    EXPECT_FLOAT_EQ(exact.player().currentHealth, 100);
    EXPECT_EQ(plates_shown(exact.player()), 0);
}

TEST(PlayerDamage, lethalDamageDestroysTheBikeOnceAndOutsideARunNothingHurts) {
    RideFixture ride;
    ride.startRun();
    Player& p = ride.player();
    ride.run->setPhase(RunPhase::Halted); // paused, or the revive offer open
    p.takeDamage(500, glm::vec3(0));
    EXPECT_FLOAT_EQ(p.currentHealth, 100);
    ride.run->setPhase(RunPhase::Riding);
    p.takeDamage(500, glm::vec3(0));
    EXPECT_TRUE(p.immobilized);
    EXPECT_EQ(p.gameOverReason, "BIKE WAS DESTROYED!");
    p.takeDamage(10, glm::vec3(0)); // the wreck takes more hits in the half second
    ride.seconds(1);
    ASSERT_EQ(ride.results.size(), 1u);
    EXPECT_EQ(ride.results[0].gameOverReason, "BIKE WAS DESTROYED!");
}

// Each pickup within its cap; the pickup goes whatever it gave.
TEST(PlayerPickups, pickupsRespectTheirCapsAndCountDiamonds) {
    RideFixture ride;
    ride.startRun();
    Player& p = ride.player();
    p.currentHealth = 70;
    Collectible& kit = make_pickup(ride.scene, CollectibleType::RepairKit, 50);
    touch(p, kit);
    EXPECT_FLOAT_EQ(p.currentHealth, 100);
    EXPECT_FALSE(kit.gameObject().activeSelf());

    p.takeDamage(45, glm::vec3(0));
    ASSERT_EQ(plates_shown(p), 1);
    touch(p, make_pickup(ride.scene, CollectibleType::Armor));
    EXPECT_FLOAT_EQ(p.currentArmorHealth, 60); // the bike's three plates, never five
    EXPECT_EQ(plates_shown(p), 3);

    p.currentFuel = 10;
    touch(p, make_pickup(ride.scene, CollectibleType::FuelTank));
    EXPECT_FLOAT_EQ(p.currentFuel, p.fuel);

    for (int i = 0; i < 3; i++) touch(p, make_pickup(ride.scene, CollectibleType::Diamond));
    EXPECT_EQ(p.counters()->diamondsCollected, 3);
}

TEST(PlayerPickups, aCanOnAnEmptyTankIsUsedUpAndADownBikeTakesNothing) {
    RideFixture ride;
    ride.startRun();
    Player& p = ride.player();
    p.currentFuel = 0;
    Collectible& can = make_pickup(ride.scene, CollectibleType::FuelTank);
    touch(p, can);
    EXPECT_FLOAT_EQ(p.currentFuel, 0);
    EXPECT_FALSE(can.gameObject().activeSelf());

    p.immobilized = true;
    Collectible& diamond = make_pickup(ride.scene, CollectibleType::Diamond);
    touch(p, diamond);
    EXPECT_EQ(p.counters()->diamondsCollected, 0);
    EXPECT_TRUE(diamond.gameObject().activeSelf());
}

// The level's pickup objectives count down only while a level runs, never below zero.
TEST(PlayerPickups, pickupsCountDownTheLevelObjectives) {
    RideFixture ride;
    auto& level = ride.scene.createObject("Level Manager").addComponent<LevelManager>();
    ride.startRun();
    Player& p = ride.player();
    level.currentLevel = 2;
    level.collectDiamonds = 1;
    level.collectHealthPack = 2;
    level.collectFuelCan = 1;
    for (int i = 0; i < 2; i++) touch(p, make_pickup(ride.scene, CollectibleType::Diamond));
    touch(p, make_pickup(ride.scene, CollectibleType::RepairKit, 10));
    touch(p, make_pickup(ride.scene, CollectibleType::FuelTank));
    EXPECT_EQ(level.collectDiamonds, 0);
    EXPECT_EQ(level.collectHealthPack, 1);
    EXPECT_EQ(level.collectFuelCan, 0);
    level.levelConcluded = true;
    touch(p, make_pickup(ride.scene, CollectibleType::RepairKit, 10));
    EXPECT_EQ(level.collectHealthPack, 1);
}

// Ridden into, through the physics: the trigger reaches the bike's handler.
TEST(PlayerPickups, ridingIntoADiamondPicksItUp) {
    RideFixture ride;
    ride.startRun();
    Collectible& d = make_pickup(ride.scene, CollectibleType::Diamond);
    d.transform().setPosition(ride.position() + glm::vec3(0, 0, 6));
    ride.seconds(2);
    EXPECT_EQ(ride.player().counters()->diamondsCollected, 1);
    EXPECT_FALSE(d.gameObject().activeSelf());
}

// An armed mine hits for its own damage, explodes once and throws the bike away from it; a hacked
// one, or one met in the middle of a time-travel jump, does nothing.
TEST(PlayerHazards, armedMinesHurtAndPushHackedOrJumpedOnesDoNothing) {
    struct Case { bool hacked, jumping; float armorLeft; };
    for (Case c : {Case{false, false, 35}, Case{true, false, 60}, Case{false, true, 60}}) {
        RideFixture ride;
        ride.startRun();
        Player& p = ride.player();
        Mine& mine = make_mine(ride.scene, ride.position() + glm::vec3(1, 0, 0), 25);
        if (c.hacked) mine.hack();
        p.timeTravelling = c.jumping;
        const float vx = p.rb->velocity().x;
        touch(p, mine);
        EXPECT_FLOAT_EQ(p.currentArmorHealth, c.armorLeft) << c.hacked << c.jumping;
        const bool hit = !c.hacked && !c.jumping;
        EXPECT_EQ(mine.colliderEnabled(), !hit);
        if (hit) {
            EXPECT_LT(p.rb->velocity().x, vx); // the mine is on the right: pushed left
        }
    }
}

// A rail: the contact slowdown first, then half again, the heading straight, a push back inwards.
TEST(PlayerHazards, aRailSlowsTwiceStraightensAndPushesBackOntoTheRoad) {
    // 30: 12 after the contact, 6 after the rail, floored at 10; 100: 40, then 20.
    struct Case { float speed, expected; };
    for (Case c : {Case{30, 10}, Case{100, 20}}) {
        RideFixture ride;
        ride.startRun();
        Player& p = ride.player();
        p.maximumSpeed = 100;
        p.currentSpeed = c.speed;
        p.turnDirection = 40;
        GameObject& rail = ride.scene.createObject("Rail");
        rail.setTag("RailGuard");
        rail.transform().setPosition(ride.position() + glm::vec3(8, 0, 0));
        Collision hit;
        hit.gameObject = &rail;
        const float vx = p.rb->velocity().x;
        p.onCollisionEnter(hit);
        EXPECT_FLOAT_EQ(p.currentSpeed, c.expected) << c.speed;
        EXPECT_FLOAT_EQ(p.turnDirection, 0);
        EXPECT_FLOAT_EQ(p.timeSinceAcceleration, 0);
        EXPECT_LT(p.rb->velocity().x, vx); // the rail on the right pushes left
    }
}

// The arrow shows for a can between 16.5 and 500 ahead (the HUD's arrow lets go of it nearer) and
// hides once it is taken.
TEST(PlayerPickups, theFuelArrowShowsForTheNextCanInRange) {
    Scene::registerPrefab("Test Fuel Arrow", [](Scene& s) -> GameObject& { return s.createObject("Arrow"); });
    RideFixture ride;
    BikePickups& p = *ride.player().pickups();
    p.fuelIndicatorTemplate = "Test Fuel Arrow";
    ride.startRun();
    EXPECT_FALSE(p.fuelIndicatorGO);
    Collectible& can = make_pickup(ride.scene, CollectibleType::FuelTank);
    can.gameObject().getComponent<BoxCollider>()->setEnabled(false); // out of reach, only looked at
    struct Case { float ahead, x; bool shown; };
    for (Case c : {Case{200, 6, true}, Case{600, 0, false}, Case{5, 0, false}, Case{16, 0, false},
                   Case{17, 0, true}, Case{499, -6, true}}) {
        can.transform().setPosition(ride.position() + glm::vec3(c.x, 0, c.ahead));
        ride.step();
        ASSERT_EQ(p.fuelIndicatorGO && p.fuelIndicatorGO->activeSelf(), c.shown) << c.ahead;
    }
    can.gameObject().setActive(false);
    ride.step();
    EXPECT_FALSE(p.fuelIndicatorGO->activeSelf());
}
