/*
 * Times one physics step on a small fixed scene and counts its heap allocations. Each step runs
 * the scene's fixed update, advances the world, casts the rays and then flushes destroyed objects.
 * Untimed steps come first, and the allocation count is read once on each side of the timed loop,
 * the pairing its tracing relies on.
 */
#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

using namespace hl;

// One fixed step: 40 dynamic boxes falling onto a floor among 20 triggers, and 40 ray casts.
static void BM_PhysicsStep(benchmark::State& state) {
    Time::reset();
    Scene scene;
    PhysicsWorld world(scene);
    GameObject& floor = scene.createObject("floor");
    // Centred half its height below zero, so the floor's top is at y = 0; along z it spans -10 to
    // 110, under every box and trigger.
    floor.transform().setPosition({0, -0.5f, 50});
    floor.addComponent<BoxCollider>().setSize({40, 1, 120});
    for (int i = 0; i < 40; i++) {
        GameObject& box = scene.createObject("box");
        // Integer division makes rows of eight, each 1.5 higher: box 39 starts at x 6, y 7, z 78.
        box.transform().setPosition({float(i % 8) * 2 - 8, 1 + float(i / 8) * 1.5f, float(i) * 2});
        box.addComponent<BoxCollider>().setSize({1, 1, 1});
        box.addComponent<Rigidbody>();
    }
    for (int i = 0; i < 20; i++) {
        GameObject& trig = scene.createObject("trigger");
        trig.transform().setPosition({float(i % 4) * 4 - 6, 1, float(i) * 5});
        auto& c = trig.addComponent<BoxCollider>();
        c.setSize({2, 2, 2});
        c.isTrigger = true;
    }
    RaycastHit hit;
    auto stepOnce = [&] {
        scene.runFixedUpdate();
        world.step(Time::kFixedStep);
        // The rays start at y 10 and reach down to -10, with z from 0 to 97.5, so each one starts
        // above the floor and can reach it.
        for (int r = 0; r < 40; r++)
            world.raycast({float(r % 8) - 4, 10, float(r) * 2.5f}, {0, -1, 0}, 20, PhysicsWorld::kAllLayers, hit);
        scene.flushDestroyed();
    };
    for (int i = 0; i < 20; i++) stepOnce(); // warm up: pairs and buffers reach their working size
    std::size_t before = bench::allocationCount();
    long steps = 0;
    for (auto _ : state) {
        stepOnce();
        steps++;
    }
    state.counters["allocs/step"] = double(bench::allocationCount() - before) / double(steps);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
