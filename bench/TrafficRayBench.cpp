/*
 * Measures look-ahead raycasts among moving boxes as their number grows. Each step sets the
 * speeds, advances physics and then casts one ray per car, with only the casting loop timed into
 * raySeconds. The benchmark's own time covers the whole step, so the two can be compared.
 */
#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "world/Layers.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace hl;

// N traffic bodies spread over four lanes, each casting its 20-unit look-ahead ray every step:
// the cost of a ray should grow with the logarithm of N, the whole step about linearly.
static void BM_TrafficLookAheadRays(benchmark::State& state) {
    const int n = int(state.range(0));
    Time::reset();
    Scene scene;
    PhysicsWorld world(scene);
    std::vector<GameObject*> cars;
    for (int i = 0; i < n; i++) {
        GameObject& car = scene.createObject("car");
        car.setLayer(layers::kTraffic);
        // Four lanes at x = -6, -2, 2 and 6, with rows 14 apart: car 5 stands at x = -2, z = 14.
        car.transform().setPosition({float(i % 4) * 4 - 6, 0.5f, float(i / 4) * 14});
        car.addComponent<BoxCollider>().setSize({2, 1.5f, 4});
        car.addComponent<Rigidbody>().setUseGravity(false);
        cars.push_back(&car);
    }
    RaycastHit hit;
    double raySeconds = 0;
    long hits = 0;
    auto stepOnce = [&] {
        // Speed is set again before each step, so that all the cars keep moving forward at 10
        // whatever the last step did to them.
        for (GameObject* car : cars)
            if (auto* rb = car->getComponent<Rigidbody>()) rb->setVelocity({0, 0, 10});
        world.step(Time::kFixedStep);
        auto t0 = std::chrono::steady_clock::now();
        for (GameObject* car : cars)
            hits += world.raycast(car->transform().position() + glm::vec3(0, 0, 2.2f), {0, 0, 1}, 20,
                                  PhysicsWorld::kAllLayers, hit);
        raySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (int i = 0; i < 20; i++) stepOnce();
    // The warm-up's ray time is dropped but its hits are kept, which is why hits/step divides by
    // steps + 20.
    raySeconds = 0;
    std::size_t before = bench::allocationCount();
    long steps = 0;
    for (auto _ : state) {
        stepOnce();
        steps++;
    }
    state.counters["rays_us/step"] = 1e6 * raySeconds / double(steps);
    state.counters["ns/ray"] = 1e9 * raySeconds / double(steps * n);
    state.counters["allocs/step"] = double(bench::allocationCount() - before) / double(steps);
    state.counters["hits/step"] = double(hits) / double(steps + 20);
}
BENCHMARK(BM_TrafficLookAheadRays)->RangeMultiplier(2)->Range(40, 640)->Unit(benchmark::kMicrosecond);
