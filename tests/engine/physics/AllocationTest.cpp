#include "PhysicsFixture.h"

#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;

namespace {

// Counts contacts without allocating, so the step itself is what is measured.
struct ContactCounter : Component {
    int events = 0;
    void onCollisionEnter(const Collision&) override { events++; }
    void onCollisionStay(const Collision&) override { events++; }
    void onCollisionExit(const Collision&) override { events++; }
    void onTriggerEnter(Collider&) override { events++; }
    void onTriggerStay(Collider&) override { events++; }
    void onTriggerExit(Collider&) override { events++; }
};

} // namespace

// The benchmark scene: 40 dynamic boxes on a floor, 20 triggers, a kinematic car driving through
// them, and 40 ray casts per step.
TEST(PhysicsAllocation, steadyStepAllocatesNothing) {
    // Has to come before the scene and the world, or a block taken from the former allocator would
    // be released through the new one.
    btAlignedAllocSetCustom(bullet_alloc, bullet_free);
    Scene scene;
    PhysicsWorld world(scene);
    auto make = [&](const char* name, glm::vec3 p, glm::vec3 size, Body body, bool trigger) -> GameObject& {
        GameObject& go = scene.createObject(name);
        go.transform().setPosition(p);
        if (body != Body::None) go.addComponent<Rigidbody>().setKinematic(body == Body::Kinematic);
        auto& c = go.addComponent<BoxCollider>();
        c.setSize(size);
        c.isTrigger = trigger;
        go.addComponent<ContactCounter>();
        return go;
    };
    make("Floor", {0, -0.5f, 0}, {100, 1, 100}, Body::None, false);
    // Eight columns and five rows: crate 13 stands at x 5 * 1.5 = 7.5 and y 1 + 1.2 = 2.2. The
    // gaps make the crates fall and collide.
    for (int i = 0; i < 40; i++)
        make("Crate", {float(i % 8) * 1.5f, 1 + float(i / 8) * 1.2f, 0}, glm::vec3(1), Body::Dynamic, false);
    for (int i = 0; i < 20; i++)
        make("Zone", {float(i) * 2, 0.5f, 10}, glm::vec3(1), Body::None, true);
    GameObject& car = make("Car", {-5, 0.5f, 10}, glm::vec3(1), Body::Kinematic, false);

    std::vector<RaycastHit> hits;
    // The scene has 62 colliders, so one hit on each still fits without growth.
    hits.reserve(64);
    long rays = 0;
    auto step = [&](int i) {
        // A lap is 200 steps, from x -5 to 44.75, past the last zone at x 38. Counted steps 300 to
        // 399 repeat the half lap from x 20 that the warm-up has already driven.
        car.transform().setPosition({-5 + float(i % 200) * 0.25f, 0.5f, 10});
        scene.runFixedUpdate();
        world.step(0.02f);
        RaycastHit hit;
        for (int r = 0; r < 40; r++)
            if (world.raycast({float(r), 10, 0}, {0, -1, 0}, 20, PhysicsWorld::kAllLayers, hit)) rays++;
        world.raycastAll({-10, 0.5f, 10}, {1, 0, 0}, 60, PhysicsWorld::kAllLayers, hits);
        scene.flushDestroyed();
    };
    for (int i = 0; i < 300; i++)
        step(i); // warm: every buffer at its working size
    counting = true;
    for (int i = 300; i < 400; i++)
        step(i);
    // Switched off before the expectations, since GoogleTest may allocate.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // These two guard against an empty success: a world that finds no hits and reports no contacts
    // would allocate nothing either.
    EXPECT_GT(rays, 0);
    EXPECT_GT(car.getComponent<ContactCounter>()->events, 0);
}

// Pooled objects leave and rejoin the world (bullets, traffic): once warm that allocates nothing,
// and the ray tree still finds exactly the objects that are in the world.
TEST(PhysicsAllocation, objectsComingAndGoingAllocateNothingOnceWarm) {
    btAlignedAllocSetCustom(bullet_alloc, bullet_free);
    Scene scene;
    PhysicsWorld world(scene);
    std::vector<GameObject*> pooled;
    for (int i = 0; i < 8; i++) {
        GameObject& go = scene.createObject("Pooled");
        go.transform().setPosition({float(i) * 3, 0, 10});
        go.addComponent<Rigidbody>().setUseGravity(false);
        go.addComponent<BoxCollider>();
        pooled.push_back(&go);
    }
    RaycastHit hit;
    // Takes one of the eight objects out, checks that a ray misses it, puts it back, steps, and
    // checks that the ray hits that same object.
    auto cycle = [&](int i) {
        GameObject& go = *pooled[size_t(i % 8)];
        go.setActive(false);
        // No step lies between deactivation and this ray, so the removal has to show at once.
        const bool missed = !world.raycast({float(i % 8) * 3, 0, 0}, {0, 0, 1}, 20, PhysicsWorld::kAllLayers, hit);
        go.transform().setPosition({float(i % 8) * 3, 0, 10});
        go.setActive(true);
        world.step(0.02f);
        const bool found = world.raycast({float(i % 8) * 3, 0, 0}, {0, 0, 1}, 20, PhysicsWorld::kAllLayers, hit) &&
                           hit.gameObject == &go;
        return missed && found;
    };
    for (int i = 0; i < 512; i++) ASSERT_TRUE(cycle(i)) << i;
    counting = true;
    int good = 0;
    // Sums the results instead of asserting each one, which keeps GoogleTest out of the counted
    // stretch. 576 - 512 gives the 64 expected below.
    for (int i = 512; i < 576; i++) good += cycle(i);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(good, 64);
}
