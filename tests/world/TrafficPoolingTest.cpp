#include "TrafficFixture.h"
#include "world/Layers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace hl {
namespace {

using test::TrafficFixture;

bool on_a_lane(float x) {
    for (float lx : TrafficFixture::kLaneX)
        if (std::fabs(x - lx) < 1e-3f) return true;
    return false;
}

// A minute of riding at 30 units a second: every placement lands ahead on a lane, whole and clear
// of other traffic in its lane, and nothing is left far behind the camera.
TEST(TrafficPooling, placementsOverAMinuteOfRiding) {
    TrafficFixture t(8, 5);
    std::map<TrafficVehicle*, float> protection;
    int placements = 0;
    float worstBehind = 0;
    for (int f = 0; f < 60 * 60; f++) {
        t.moveCamera(float(f) * 0.5f);
        const int codeBefore = t.pool->colorCode;
        t.frame();
        const float camZ = t.cameraZ();
        int placedNow = 0;
        for (TrafficVehicle* v : t.vehicles()) {
            if (!v->gameObject().activeSelf()) continue;
            auto it = protection.find(v);
            const bool placed = it == protection.end() || v->spawnProtection < it->second;
            protection[v] = v->spawnProtection;
            const glm::vec3 p = v->transform().position();
            worstBehind = std::max(worstBehind, camZ - p.z);
            if (!placed) continue;
            placedNow++;
            placements++;
            EXPECT_GE(p.z - camZ, 100 - 1.0f) << v->name();
            EXPECT_LT(p.z - camZ, 300 + 1.0f) << v->name();
            EXPECT_TRUE(on_a_lane(p.x)) << p.x;
            EXPECT_EQ(v->gameObject().layer(), layers::kTraffic);
            EXPECT_EQ(v->currentHealth, v->health);
            EXPECT_FALSE(v->immobilized);
            EXPECT_TRUE(v->modelIntact->activeSelf());
            EXPECT_FALSE(v->modelDamaged->activeSelf());
            for (TrafficVehicle* o : t.vehicles()) {
                if (o == v || !o->gameObject().activeSelf()) continue;
                glm::vec3 q = o->transform().position();
                if (std::fabs(q.x - p.x) < 3) {
                    EXPECT_GE(std::fabs(q.z - p.z), TrafficPooling::kClearance - 0.5f) << v->name() << " " << o->name();
                }
            }
        }
        EXPECT_EQ(t.pool->colorCode, (codeBefore + placedNow) % 10);
    }
    EXPECT_GT(placements, 60); // the pool turned over many times
    EXPECT_LT(worstBehind, TrafficPooling::kBehindCamera + 5);
}

// Lanes that are all taken near every candidate: the placement waits, the vehicle stays put and
// the colour cycle does not move.
TEST(TrafficPooling, aFullRoadAbandonsThePlacement) {
    TrafficFixture t(1, 0, false);
    // A wall of traffic across the whole band ahead.
    std::vector<GameObject*> wall;
    for (float x : TrafficFixture::kLaneX)
        for (float z = 95; z <= 305; z += 10) {
            GameObject& b = t.scene.createObject("Blocker");
            b.setLayer(layers::kTraffic);
            b.transform().setPosition({x, 0.5f, z});
            b.addComponent<BoxCollider>().setSize({2, 1.5f, 4});
        }
    t.frame();
    TrafficVehicle* v = t.vehicles()[0];
    const glm::vec3 before = v->transform().position();
    EXPECT_FALSE(t.pool->ReAlignTraffic(*v));
    EXPECT_EQ(v->transform().position(), before);
    EXPECT_FALSE(v->gameObject().activeSelf());
    EXPECT_EQ(t.pool->colorCode, 0);
}

TEST(TrafficPooling, onlyTrafficBlocksAPlacement) {
    TrafficFixture t(1, 0, false);
    GameObject& box = t.scene.createObject("Box");
    box.transform().setPosition({2, 0.5f, 150});
    box.addComponent<BoxCollider>().setSize({2, 1.5f, 4});
    t.frame();
    struct Case { int layer; bool free; };
    for (Case c : {Case{0, true}, Case{layers::kWreckedTraffic, true}, Case{layers::kTraffic, false}}) {
        box.setLayer(c.layer);
        t.frame();
        EXPECT_EQ(t.pool->canSpawnAtPosition({2, 0.5f, 158}, 10), c.free) << c.layer;
        EXPECT_TRUE(t.pool->canSpawnAtPosition({2, 0.5f, 172}, 10)) << c.layer; // more than 10 away
    }
}

// Vehicles too far behind or too far ahead of the camera are pulled back into the band.
TEST(TrafficPooling, farVehiclesComeBackIntoTheBand) {
    TrafficFixture t(2, 0);
    t.frame();
    auto vs = t.vehicles();
    for (TrafficVehicle* v : vs) ASSERT_TRUE(v->gameObject().activeSelf());
    vs[0]->transform().setPosition({-2, 0.5f, 1000});
    vs[1]->transform().setPosition({2, 0.5f, -40});
    t.frame();
    for (TrafficVehicle* v : vs) {
        float dz = v->transform().position().z - t.cameraZ();
        EXPECT_GE(dz, 99);
        EXPECT_LT(dz, 301);
    }
}

// The colour cycle: every placement takes the next case, repainted vehicles show its colour (the
// last four cases with an alpha byte of 1), the cycle wraps after ten and moves on also for
// vehicles that are never repainted.
TEST(TrafficPooling, colourCycle) {
    TrafficFixture t(1, 0, false);
    TrafficVehicle& v = *t.vehicles()[0];
    const float a = 1.0f / 255;
    const glm::vec4 expected[10] = {{1, 0, 0, 1},       {0, 1, 1, 1},         {0.5f, 0.5f, 0.5f, 1},
                                    {0.5f, 0.5f, 0.5f, 1}, {1, 0, 1, 1},      {1, 1, 1, 1},
                                    {0, 201 * a, 254 * a, a}, {143 * a, 0, 254 * a, a},
                                    {232 * a, 0, 254 * a, a}, {60 * a, 0, 254 * a, a}};
    for (int i = 0; i < 23; i++) {
        const bool paint = i != 4;
        v.changeColor = paint;
        const glm::vec4 before = v._renderers[0]->color;
        t.pool->placeVehicle(v, {2, 0.5f, 150});
        EXPECT_EQ(t.pool->colorCode, (i + 1) % 10);
        for (auto& r : v._renderers) {
            const glm::vec4 want = paint ? expected[i % 10] : before;
            for (int k = 0; k < 4; k++) EXPECT_NEAR(r->color[k], want[k], 1e-6f) << i << " " << k;
            if (paint) {
                EXPECT_NEAR(r->emissionColor.x, want.x * v.trimGlow, 1e-5f);
            }
        }
    }
    // Cases outside the table leave the paint alone.
    const glm::vec4 kept = v._renderers[0]->color;
    for (int c : {-1, 10, 42}) {
        v.SetRandomColor(c);
        EXPECT_EQ(v._renderers[0]->color, kept) << c;
    }
}

// Run start: wrecks and vehicles of the last run leave the road, and the road ahead fills again.
TEST(TrafficPooling, runStartClearsTheRoadAndFillsItAhead) {
    TrafficFixture t(6, 3);
    t.moveCamera(0);
    t.seconds(1);
    TrafficVehicle& wreck = *t.vehicles()[0];
    wreck.takeDamage(1000, {0, 0, 0}, "Bullet", 50);
    ASSERT_TRUE(wreck.immobilized);
    t.seconds(0.6f);
    // The camera goes back to the start of the road.
    t.moveCamera(-200);
    t.pool->GameplayStarted();
    int placed = 0;
    for (TrafficVehicle* v : t.vehicles()) {
        EXPECT_FALSE(v->isInvoking(&TrafficVehicle::RenderInvisible)) << v->name();
        if (!v->gameObject().activeSelf()) continue;
        placed++;
        float dz = v->transform().position().z - t.cameraZ();
        EXPECT_GE(dz, 100);
        EXPECT_LT(dz, 300);
        EXPECT_EQ(v->gameObject().layer(), layers::kTraffic);
        EXPECT_FALSE(v->immobilized);
    }
    EXPECT_GT(placed, 0);
}

TEST(TrafficPooling, nextFreeVehicleOfAKind) {
    TrafficFixture t(2, 1, false);
    TrafficVehicle* first = t.pool->nextFreeVehicle("LTV");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isLight());
    t.pool->placeVehicle(*first, {2, 0.5f, 120});
    TrafficVehicle* second = t.pool->nextFreeVehicle("LTV");
    EXPECT_NE(second, first);
    t.pool->placeVehicle(*second, {2, 0.5f, 60});
    // Every light vehicle on the road: the one farthest behind goes next.
    EXPECT_EQ(t.pool->nextFreeVehicle("LTV"), second);
    EXPECT_TRUE(t.pool->nextFreeVehicle("HTV")->isHeavy());
    EXPECT_EQ(t.pool->nextFreeVehicle("XYZ"), nullptr);
}

} // namespace
} // namespace hl
