/*
 * Checks that bodies moving further in one step than an obstacle is thick still report it. Dynamic
 * bullets are given a velocity and kinematic ones are moved by their transform, and both must be
 * caught between two step positions, with hits in order of travel. A very long jump is the
 * exception and reports nothing on its way. The recorders' log and hooks show what was met.
 */
#include "PhysicsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;
using ::testing::Contains;

// A 0.1 m bullet at 300 m/s covers 6 m per 0.02 s step; the wall is 0.05 m thick.
TEST(PhysicsFastBodies, dynamicBulletHitsAThinWallInsteadOfPassing) {
    PhysicsFixture f;
    f.box("Wall", {0, 0, 10}, {4, 4, 0.05f});
    auto& bullet = f.box("Bullet", {0, 0, 0}, glm::vec3(0.1f), Body::Dynamic);
    body(bullet).setVelocity({0, 0, 300});
    // Unhindered, the steps would end at z 6, 12, 18 and 24. None lies within the wall, which
    // spans 9.975 to 10.025, so testing end positions alone would miss it.
    f.step(4);
    EXPECT_THAT(f.take(), Contains("Bullet collisionEnter Wall Untagged 0"));
    EXPECT_LT(bullet.transform().position().z, 10.0f); // stopped by the wall, not through it
}

TEST(PhysicsFastBodies, kinematicBulletMovedByItsScriptEntersAThinTrigger) {
    struct Case {
        bool bulletIsTrigger, wallIsTrigger;
        const char* expected;
    };
    // One trigger on either side makes the event a trigger event; only two solid boxes give a
    // collision, even though neither is dynamic.
    for (auto c : {Case{true, true, "Bullet triggerEnter Shield Untagged 0"},
                   Case{false, true, "Bullet triggerEnter Shield Untagged 0"},
                   Case{true, false, "Bullet triggerEnter Shield Untagged 0"},
                   Case{false, false, "Bullet collisionEnter Shield Untagged 0"}}) {
        PhysicsFixture f;
        f.box("Shield", {0, 0, 10}, {4, 4, 0.05f}, Body::None, c.wallIsTrigger);
        auto& bullet = f.box("Bullet", {0, 0, 0}, glm::vec3(0.1f), Body::Kinematic, c.bulletIsTrigger);
        // Bullets move a fixed distance per step by transform; no step ever ends inside the shield.
        for (int i = 1; i <= 3; i++) {
            // Stops at z 6, 12 and 18, so the shield is crossed during the second step.
            bullet.transform().setPosition({0, 0, 6.0f * float(i)});
            f.step();
        }
        auto log = f.take();
        EXPECT_THAT(log, Contains(c.expected)) << c.bulletIsTrigger << c.wallIsTrigger;
        // Exactly one enter: the third step starts beyond the shield and must not report it again.
        EXPECT_EQ(std::count(log.begin(), log.end(), c.expected), 1);
    }
}

TEST(PhysicsFastBodies, sweptHitsArriveInTheOrderOfTheMove) {
    PhysicsFixture f;
    f.box("Near", {0, 0, 3}, {4, 4, 0.05f}, Body::None, true);
    f.box("Far", {0, 0, 5}, {4, 4, 0.05f}, Body::None, true);
    auto& bullet = f.box("Bullet", {0, 0, 0}, glm::vec3(0.1f), Body::Kinematic, true);
    std::vector<std::string> order;
    recorder(bullet).onEvent = [&](const std::string& e, GameObject& other) {
        if (e == "triggerEnter") order.push_back(other.name());
    };
    // A single move crosses both triggers, so both enters belong to one step and only the distance
    // along the path can order them.
    bullet.transform().setPosition({0, 0, 6});
    f.step();
    EXPECT_EQ(order, (std::vector<std::string>{"Near", "Far"}));
}

TEST(PhysicsFastBodies, longJumpIsATeleportNotASweep) {
    PhysicsFixture f;
    f.box("Player", {0, 0, 50}, glm::vec3(1), Body::Kinematic);
    auto& car = f.box("Car", {0, 0, 0}, glm::vec3(1), Body::Kinematic);
    // A pooled car recycled far ahead must not hit everything in between.
    car.transform().setPosition({0, 0, 100});
    // The player at z 50 lies right on the line from 0 to 100, so a sweep would report it. Moves
    // of 6 m, as in the tests above, are still swept.
    f.step();
    EXPECT_TRUE(f.take().empty());
}

TEST(PhysicsFastBodies, dynamicBulletCrossingAThinTriggerReportsItAndFliesOn) {
    PhysicsFixture f;
    f.box("Gate", {0, 0, 10}, {4, 4, 0.05f}, Body::None, true);
    auto& bullet = f.box("Bullet", {0, 0, 0}, glm::vec3(0.1f), Body::Dynamic);
    body(bullet).setVelocity({0, 0, 300});
    f.step(4);
    auto log = f.take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Bullet triggerEnter Gate Untagged 0"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Gate triggerEnter Bullet Untagged 0"), 1);
    // Four steps of 6 m give 24, so crossing the trigger cost the bullet no speed.
    EXPECT_NEAR(bullet.transform().position().z, 24, 1e-3f);
}
