#include "PhysicsFixture.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace hl;
using namespace hl::test;

namespace {

// A crowded road: boxes of many sizes and turns, static, on bodies (one box and several), triggers,
// some moving; the answers of rayMayHit and boxOverlaps are set against the queries themselves.
struct CrowdedRoad : PhysicsFixture {
    std::mt19937 rng{17};
    std::vector<BoxCollider*> boxes;

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::quat turn(float degrees) { return quatFromEuler({uniform(-degrees, degrees), uniform(-180, 180), 0}); }

    CrowdedRoad() {
        for (int i = 0; i < 120; i++) {
            const int kind = i % 4; // static, one-box body, trigger, two-box body
            GameObject& go = box("b" + std::to_string(i), {uniform(-8, 8), uniform(-1, 2), uniform(0, 120)},
                                 {uniform(0.3f, 3), uniform(0.3f, 2), uniform(0.5f, 6)},
                                 kind == 1 || kind == 3 ? Body::Dynamic : Body::None, kind == 2);
            go.transform().setRotation(i % 3 ? glm::quat(1, 0, 0, 0) : turn(30));
            if (kind == 3) {
                GameObject& part = scene.createObject("part", &go.transform());
                part.transform().setLocalPosition({0, 0, 2});
                part.addComponent<BoxCollider>().setSize({1, 1, 1});
                boxes.push_back(part.getComponent<BoxCollider>());
                body(go).setVelocity({0, 0, uniform(0, 10)});
            }
            boxes.push_back(&collider(go));
        }
        step(3);
    }
};

} // namespace

// A "no" is never contradicted by the query; a "yes" of boxOverlaps always is what it finds.
TEST(PhysicsBroadphaseAnswers, neverContradictTheQueries) {
    CrowdedRoad road;
    std::vector<Collider*> found;
    std::vector<RaycastHit> hits;
    int no = 0, yes = 0, maybe = 0, rayRuledOut = 0;
    for (int q = 0; q < 400; q++) {
        if (q % 100 == 99) road.step(); // the bodies move on; the answers follow Bullet's boxes
        const glm::vec3 center{road.uniform(-8, 8), road.uniform(-1, 2), road.uniform(0, 120)};
        const glm::vec3 half{road.uniform(0.5f, 4), road.uniform(0.5f, 3), road.uniform(0.5f, 12)};
        const glm::quat rotation = q % 2 ? glm::quat(1, 0, 0, 0) : road.turn(20);
        road.world.overlapBox(center, half, rotation, PhysicsWorld::kAllLayers, found);
        const glm::vec3 direction = glm::normalize(glm::vec3{road.uniform(-0.3f, 0.3f), 0, 1});
        road.world.raycastAll(center, direction, 20, PhysicsWorld::kAllLayers, hits);
        for (BoxCollider* c : road.boxes) {
            const bool reported = std::find(found.begin(), found.end(), c) != found.end();
            switch (road.world.boxOverlaps(center, half, rotation, PhysicsWorld::kAllLayers, *c)) {
            case PhysicsWorld::Overlap::No: no++; EXPECT_FALSE(reported) << q << " " << c->name(); break;
            case PhysicsWorld::Overlap::Yes: yes++; EXPECT_TRUE(reported) << q << " " << c->name(); break;
            case PhysicsWorld::Overlap::Maybe: maybe++; break;
            }
            if (road.world.rayMayHit(center, direction, 20, *c)) continue;
            rayRuledOut++;
            for (const RaycastHit& h : hits) EXPECT_NE(h.collider, c) << q << " " << c->name();
        }
    }
    // The answers decide most pairs by themselves, or they would save nothing.
    EXPECT_GT(yes, 200);
    EXPECT_GT(no, 20 * (yes + maybe));
    EXPECT_GT(rayRuledOut, 40000);
}

// A layer outside the mask is never reported; a collider out of the world has no box.
TEST(PhysicsBroadphaseAnswers, maskAndMembership) {
    PhysicsFixture f;
    GameObject& car = f.box("car", {0, 0, 10}, {2, 1, 4}, Body::Kinematic);
    car.setLayer(8);
    f.step();
    glm::vec3 lo, hi;
    ASSERT_TRUE(f.world.broadphaseBounds(collider(car), lo, hi));
    EXPECT_LE(lo.z, 8);
    EXPECT_GE(hi.z, 12);
    EXPECT_EQ(f.world.boxOverlaps({0, 0, 10}, {1, 1, 1}, {1, 0, 0, 0}, 1u << 8, collider(car)), PhysicsWorld::Overlap::Yes);
    EXPECT_EQ(f.world.boxOverlaps({0, 0, 10}, {1, 1, 1}, {1, 0, 0, 0}, 1u << 7, collider(car)), PhysicsWorld::Overlap::No);
    EXPECT_TRUE(f.world.rayMayHit({0, 0, 0}, {0, 0, 1}, 20, collider(car)));
    EXPECT_FALSE(f.world.rayMayHit({0, 0, 0}, {0, 0, 1}, 5, collider(car)));
    const uint64_t before = f.world.boundsVersion();
    car.setActive(false);
    EXPECT_NE(f.world.boundsVersion(), before);
    EXPECT_FALSE(f.world.broadphaseBounds(collider(car), lo, hi));
    EXPECT_FALSE(f.world.rayMayHit({0, 0, 0}, {0, 0, 1}, 20, collider(car)));
    EXPECT_EQ(f.world.boxOverlaps({0, 0, 10}, {1, 1, 1}, {1, 0, 0, 0}, PhysicsWorld::kAllLayers, collider(car)),
              PhysicsWorld::Overlap::No);
}
