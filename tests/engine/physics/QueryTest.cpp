/*
 * Checks ray casts, box overlaps and collider bounds against a row of three boxes along z, each on
 * its own layer. The expected numbers follow from the boxes' faces, and layer masks decide which
 * boxes a query may see. The scene is stepped once after its layers are set and again after
 * scripts move objects, and the queries then have to match the transforms. The static helpers are
 * checked with and without an active scene.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;
using ::testing::UnorderedElementsAre;

namespace {

// Along +z: a trigger on layer 2 at z 5, a solid body on layer 8 at z 10, a static wall on layer 0 at z 15.
struct QueryScene : PhysicsFixture {
    // These initializers may call box() because the base fixture is complete before them. The
    // faces towards the origin lie at z 4.5, 9.5 and 14.5, the distances expected in the tests
    // below.
    GameObject& zone = box("Zone", {0, 0, 5}, glm::vec3(1), Body::None, true);
    GameObject& car = box("Car", {0, 0, 10}, glm::vec3(1), Body::Kinematic);
    GameObject& wall = box("Wall", {0, 0, 15}, {4, 4, 1});
    QueryScene() {
        zone.setLayer(2);
        car.setLayer(8);
        // The layers were changed after the boxes were made, so one step lets the world take them
        // in before the first query.
        step();
    }
};

} // namespace

TEST(PhysicsQueries, raycastReturnsTheNearestHitInTheMask) {
    QueryScene s;
    struct Case {
        uint32_t mask;
        float maxDistance;
        const char* expected;
        float distance;
    };
    // Bit n of the mask stands for layer n. Leaving out layer 2 skips the zone and finds the car;
    // a reach of 9 falls short of the car at 9.5; layer 5 holds nothing.
    for (auto c : {Case{PhysicsWorld::kAllLayers, 100, "Zone", 4.5f}, Case{1u << 8, 100, "Car", 9.5f},
                   Case{1u << 0, 100, "Wall", 14.5f}, Case{~(1u << 2), 100, "Car", 9.5f},
                   Case{1u << 8, 9, nullptr, 0}, Case{1u << 5, 100, nullptr, 0}}) {
        RaycastHit hit;
        // The direction has length 2, yet distances are expected in world units, so it must not
        // scale the result.
        bool found = s.world.raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, hit);
        if (!c.expected) {
            EXPECT_FALSE(found) << c.mask;
            continue;
        }
        ASSERT_TRUE(found) << c.mask;
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->getComponent<BoxCollider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        // The normal faces back against the ray.
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
}

TEST(PhysicsQueries, raycastAllListsEveryHitNearestFirst) {
    QueryScene s;
    std::vector<RaycastHit> hits;
    ASSERT_EQ(s.world.raycastAll({0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::kAllLayers, hits), 3);
    EXPECT_EQ(hits[0].gameObject->name(), "Zone");
    EXPECT_EQ(hits[1].gameObject->name(), "Car");
    EXPECT_EQ(hits[1].rigidbody, &body(s.car));
    EXPECT_EQ(hits[2].gameObject->name(), "Wall");
    // The list still holds three hits from the call above; the result of 1 shows that old entries
    // are not counted.
    EXPECT_EQ(s.world.raycastAll({0, 0, 0}, {0, 0, 1}, 100, 1u << 2, hits), 1);
}

TEST(PhysicsQueries, badRaysFindNothing) {
    QueryScene s;
    RaycastHit hit;
    // A direction of zero length and, below, a reach of zero are answered with no hit rather than
    // an error.
    EXPECT_FALSE(s.world.raycast({0, 0, 0}, {0, 0, 0}, 100, PhysicsWorld::kAllLayers, hit));
    EXPECT_FALSE(s.world.raycast({0, 0, 0}, {0, 0, 1}, 0, PhysicsWorld::kAllLayers, hit));
    // An infinite reach is valid: looking away from the boxes it finds nothing, looking towards
    // them it finds one.
    EXPECT_FALSE(
        s.world.raycast({0, 0, 0}, {0, 0, -1}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit));
    EXPECT_TRUE(
        s.world.raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, hit));
    // From inside the car, the car is not hit; the wall behind it is.
    ASSERT_TRUE(s.world.raycast({0, 0, 10}, {0, 0, 1}, 100, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
}

TEST(PhysicsQueries, overlapBoxHonoursTheMaskAndRotation) {
    QueryScene s;
    std::vector<Collider*> out;
    auto names = [&] {
        std::vector<std::string> n;
        for (auto* c : out)
            n.push_back(c->gameObject().name());
        return n;
    };
    glm::quat none(1, 0, 0, 0);
    // The second argument is half sizes: 3 about z 7.5 covers 4.5 to 10.5 and so meets the zone,
    // which ends at 5.5, and the car, which starts at 9.5. Read as full sizes, it would meet
    // neither.
    s.world.overlapBox({0, 0, 7.5f}, {1, 1, 3}, none, PhysicsWorld::kAllLayers, out);
    EXPECT_THAT(names(), UnorderedElementsAre("Zone", "Car"));
    s.world.overlapBox({0, 0, 7.5f}, {1, 1, 3}, none, 1u << 8, out);
    EXPECT_THAT(names(), UnorderedElementsAre("Car"));
    // Half a unit covers z 7 to 8, the gap between the two. The list must also lose what the
    // previous call left in it.
    s.world.overlapBox({0, 0, 7.5f}, {1, 1, 0.5f}, none, PhysicsWorld::kAllLayers, out);
    EXPECT_TRUE(out.empty());
    // The same thin box turned a quarter about y now spans along z.
    s.world.overlapBox({0, 0, 7.5f}, {3, 1, 0.5f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
                       PhysicsWorld::kAllLayers, out);
    // The turn brings the half size of 3 from x to z, giving the same reach of 4.5 to 10.5 as the
    // first call.
    EXPECT_THAT(names(), UnorderedElementsAre("Zone", "Car"));
}

TEST(PhysicsQueries, queriesFollowTransformsMovedByScripts) {
    QueryScene s;
    s.wall.transform().setPosition({0, 0, 30}); // a static moved by its script
    // Moves the car off the ray's line, so although the mask still allows it, the wall is the
    // first hit.
    s.car.transform().setPosition({5, 0, 10});
    s.step();
    RaycastHit hit;
    ASSERT_TRUE(s.world.raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 0 | 1u << 8, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    // The wall is 1 thick and centred at 30, so its near face is at 29.5.
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
}

TEST(PhysicsQueries, staticHelpersUseTheActiveScene) {
    QueryScene s;
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Zone");
    // The fixture had made its scene active; with none active the helper reports no hit.
    Scene::setActive(nullptr);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST(PhysicsQueries, colliderBoundsFollowScaleAndRotation) {
    PhysicsFixture f;
    auto& go = f.box("Box", {1, 2, 3}, {2, 1, 1});
    collider(go).setCenter({0, 0, 1});
    go.transform().setLocalScale({1, 2, 1});
    go.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Asked before any step, so the bounds come from the current transform. Size 2, 1, 1 with y
    // doubled is 2, 2, 1, and the quarter turn swaps x and z to 1, 2, 2, hence half sizes 0.5, 1,
    // 1. The centre offset of 1 along z turns to x: 1 + 1 = 2.
    Bounds b = collider(go).bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4f); // +z turned to +x
    EXPECT_NEAR(b.center.z, 3, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);
    // The world box agrees with Bullet: a ray down through the middle hits its top.
    f.step();
    RaycastHit hit;
    ASSERT_TRUE(f.world.raycast({2, 10, 3}, {0, -1, 0}, 20, PhysicsWorld::kAllLayers, hit));
    // Centre y 2 plus half height 1 puts the top at 3.
    EXPECT_NEAR(hit.point.y, 3, 1e-3f);
}
