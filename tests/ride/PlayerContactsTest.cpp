/*
 * Drives the bike into vehicles, plain objects and the road surface, and checks what each contact
 * costs in speed and armour. Some tests place an object and step the ride until physics reports
 * the contact; another hands a made-up Collision straight to the handler. The object's layer
 * decides the outcome, so the tests vary it and leave the rest alike.
 */
#include "RideFixture.h"
#include "world/Layers.h"
#include "world/SkyrendProperties.h"
#include "world/TrafficVehicle.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

using test::RideFixture;

// A vehicle standing in the bike's lane ahead, past its spawn protection or inside it.
TrafficVehicle& vehicle_ahead(RideFixture& ride, float dz, int layer, float protection) {
    // The object stays inactive until its components, layer and height are in place, so it wakes
    // fully set up. The protection value is written after activation, so the caller's number
    // stands whatever activation sets.
    GameObject& go = ride.scene.createObject("LTV Test");
    go.setActive(false);
    go.setLayer(layer);
    go.transform().setPosition(ride.position() + glm::vec3(0, 0.2f, dz));
    auto& body = go.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setConstraints(RigidbodyConstraints::FreezeRotation);
    go.addComponent<BoxCollider>().setSize({2, 1.5f, 4});
    auto& v = go.addComponent<TrafficVehicle>();
    v.maximumSpeed = 0;
    v.YZeroCrossing = ride.position().y + 0.2f;
    go.setActive(true);
    v.spawnProtection = protection;
    return v;
}

TEST(PlayerContacts, rammingTrafficCostsTenAndWrecksIt) {
    // Armour and speed suffer alike in both cases; only with 5 is the vehicle also immobilized,
    // with 0 it merely changes layer.
    struct Case { float protection; bool wrecked; };
    for (Case c : {Case{5, true}, Case{0, false}}) {
        RideFixture ride;
        ride.scene.createObject("Skyrend Properties").addComponent<SkyrendProperties>();
        ride.startRun();
        Player& bike = ride.player();
        bike.currentSpeed = 30;
        const float armor = bike.currentArmorHealth;
        TrafficVehicle& v = vehicle_ahead(ride, 5, layers::kTraffic, c.protection);
        // Stops at the first step that moves the vehicle off the traffic layer, so the speed is
        // read before the bike can regain much: 30 / 2.5 = 12, plus 1 of slack.
        for (int i = 0; i < 30 && v.gameObject().layer() == layers::kTraffic; i++) ride.step();
        EXPECT_EQ(v.gameObject().layer(), layers::kWreckedTraffic) << c.protection;
        EXPECT_EQ(v.immobilized, c.wrecked) << c.protection;
        EXPECT_FLOAT_EQ(bike.currentArmorHealth, armor - 10) << c.protection;
        EXPECT_LT(bike.currentSpeed, 30 / 2.5f + 1) << c.protection;
        EXPECT_GE(bike.currentSpeed, bike.tuning.minimumSpeed);
    }
}

// A wreck is off the traffic layer: running into it only cuts the speed.
TEST(PlayerContacts, aWreckOnlyCutsTheSpeed) {
    RideFixture ride;
    ride.scene.createObject("Skyrend Properties").addComponent<SkyrendProperties>();
    ride.startRun();
    Player& bike = ride.player();
    bike.currentSpeed = 30;
    const float armor = bike.currentArmorHealth;
    TrafficVehicle& v = vehicle_ahead(ride, 5, layers::kWreckedTraffic, 5);
    // The bike picks up speed again after the hit, so the lowest value is kept instead of the
    // last.
    float lowest = bike.currentSpeed;
    for (int i = 0; i < 30; i++) {
        ride.step();
        lowest = std::min(lowest, bike.currentSpeed);
    }
    EXPECT_LT(lowest, 30 / 2.5f + 1);
    EXPECT_EQ(bike.currentArmorHealth, armor);
    EXPECT_FALSE(v.immobilized);
}

// What carries the bike is not struck: only a solid thing in its way costs speed.
TEST(PlayerContacts, theRoadSurfaceIsNotStruck) {
    struct Case { int layer; float speed, expected; };
    // Both things lie under the bike, so the layer alone makes the difference: 30 / 2.5 = 12 on
    // layer 0, while 22 stays 22 on the road.
    for (Case c : {Case{layers::kRoadSurface, 22, 22}, Case{0, 30, 12}}) {
        RideFixture ride;
        ride.startRun();
        Player& bike = ride.player();
        bike.currentSpeed = c.speed;
        bike.timeSinceAcceleration = 2;
        GameObject& thing = ride.scene.createObject("Thing");
        thing.setLayer(c.layer);
        thing.transform().setPosition(ride.position() + glm::vec3(0, -1, 0));
        Collision touch;
        touch.gameObject = &thing;
        bike.onCollisionEnter(touch);
        EXPECT_FLOAT_EQ(bike.currentSpeed, c.expected) << c.layer;
        EXPECT_EQ(bike.timeSinceAcceleration == 2, c.layer == layers::kRoadSurface) << c.layer;
    }
}

// Steering rolls the bike onto the asphalt under it; the speed keeps rising all the same.
TEST(PlayerContacts, steeringOnTheAsphaltKeepsTheSpeed) {
    RideFixture ride;
    ride.startRun();
    Player& bike = ride.player();
    // A slab whose top the bike's box grazes as it hovers and rolls.
    GameObject& slab = ride.scene.createObject("Asphalt");
    slab.setLayer(layers::kRoadSurface);
    const float bottom = ride.position().y - 0.3f;
    // The slab is 1 thick, so its top is at bottom + 0.05, or 0.25 below the bike's starting
    // height.
    slab.transform().setPosition({0, bottom - 0.45f, 50});
    slab.addComponent<BoxCollider>().setSize({16, 1, 200});
    bike.currentSpeed = 22;
    ride.key("A", true);
    float lowest = bike.currentSpeed;
    for (int i = 0; i < 60; i++) {
        ride.step();
        lowest = std::min(lowest, bike.currentSpeed);
    }
    ride.key("A", false);
    EXPECT_GE(lowest, 22);
    EXPECT_GT(bike.currentSpeed, 22);
    // Proves the steering took effect, so the speed checks above were not passed by a bike riding
    // straight.
    EXPECT_LT(bike.turnDirection, 0);
}

} // namespace
} // namespace hl
