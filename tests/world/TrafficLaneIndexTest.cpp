#include "TrafficFixture.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace hl {
namespace {

using test::TrafficFixture;

// The index's answers against Bullet's in a packed pool: a ray it leaves uncast would have hit
// nothing, and a spot it calls free or taken is what the box test says, frame after frame while
// the traffic drives, brakes behind each other and is placed again.
TEST(TrafficLaneIndex, answersAsBulletDoesInDenseTraffic) {
    TrafficFixture t(40, 20);
    std::vector<Collider*> overlaps;
    RaycastHit hit;
    int raysLeftOut = 0, checks = 0;
    for (int f = 0; f < 600; f++) {
        t.moveCamera(float(f) * 0.2f);
        t.frame();
        const float camZ = t.cameraZ();
        for (int i = 0; i < 40; i++) {
            const glm::vec3 spot{TrafficFixture::kLaneX[i % 4], 0.5f, camZ + 100 + float((f * 7 + i * 13) % 200)};
            Physics::overlapBox(spot, {3, 3, TrafficPooling::kClearance}, {1, 0, 0, 0}, Physics::kAllLayers, overlaps);
            const bool free = std::none_of(overlaps.begin(), overlaps.end(), [](Collider* c) {
                return c->gameObject().layer() == layers::kTraffic;
            });
            EXPECT_EQ(t.pool->canSpawnAtPosition(spot, TrafficPooling::kClearance), free) << f << " " << i;
            checks++;
        }
        for (TrafficVehicle* v : t.vehicles()) {
            const Transform& from = v->LaserTrafficDetector->transform();
            if (t.pool->rayMayHitSomething(from.position(), from.forward(), TrafficVehicle::kRayLength)) continue;
            raysLeftOut++;
            EXPECT_FALSE(Physics::raycast(from.position(), from.forward(), TrafficVehicle::kRayLength,
                                          Physics::kAllLayers, hit))
                << f << " " << v->name();
        }
    }
    EXPECT_EQ(checks, 24000);
    EXPECT_GT(raysLeftOut, 1000); // most of the road ahead of a vehicle is free
}

} // namespace
} // namespace hl
