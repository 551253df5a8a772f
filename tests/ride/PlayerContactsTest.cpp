/*
 * Drives the bike into a standing vehicle and checks what the contact costs. The vehicle's layer
 * decides the outcome: traffic takes armor and speed, a wreck takes speed only. Each test starts
 * the run first, because the vehicle is placed relative to the bike.
 */
#include "RideFixture.h"
#include "world/SkyrendProperties.h"
#include "world/TrafficVehicle.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

using test::RideFixture;

// A vehicle standing in the bike's lane ahead, past its spawn protection or inside it.
TrafficVehicle& vehicle_ahead(RideFixture& ride, float dz, int layer, float protection) {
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
    // Set after activation, so nothing that runs on activation can overwrite the value the test
    // asked for.
    v.spawnProtection = protection;
    return v;
}

TEST(PlayerContacts, rammingTrafficCostsTenAndWrecksIt) {
    struct Case { float protection; bool wrecked; };
    // A value of 5 is past the protection and 0 is still inside it. Both rams cost armor and move
    // the vehicle to the wreck layer, but only the first immobilizes it.
    for (Case c : {Case{5, true}, Case{0, false}}) {
        RideFixture ride;
        ride.scene.createObject("Skyrend Properties").addComponent<SkyrendProperties>();
        ride.startRun();
        Player& bike = ride.player();
        bike.currentSpeed = 30;
        const float armor = bike.currentArmorHealth;
        TrafficVehicle& v = vehicle_ahead(ride, 5, SkyrendProperties::kTrafficLayer, c.protection);
        // Stops at the step in which the layer changes, so the speed is read before the bike can
        // pick up again. The cut is 30 / 2.5 = 12, with 1 to spare.
        for (int i = 0; i < 30 && v.gameObject().layer() == SkyrendProperties::kTrafficLayer; i++) ride.step();
        EXPECT_EQ(v.gameObject().layer(), SkyrendProperties::kWreckedTrafficLayer) << c.protection;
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
    TrafficVehicle& v = vehicle_ahead(ride, 5, SkyrendProperties::kWreckedTrafficLayer, 5);
    // The layer gives no sign of contact here, so the loop runs all 30 steps and keeps the lowest
    // speed, which still shows the cut if the bike has sped up since.
    float lowest = bike.currentSpeed;
    for (int i = 0; i < 30; i++) {
        ride.step();
        lowest = std::min(lowest, bike.currentSpeed);
    }
    EXPECT_LT(lowest, 30 / 2.5f + 1);
    EXPECT_EQ(bike.currentArmorHealth, armor);
    EXPECT_FALSE(v.immobilized);
}

} // namespace
} // namespace hl
