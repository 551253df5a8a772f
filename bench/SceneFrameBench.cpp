#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace hl;

namespace {
// A trivial per-frame behaviour: what most of the game's small components cost.
struct Bobber : Component {
    float phase = 0;
    void update() override {
        phase += Time::deltaTime();
        auto p = transform().localPosition();
        p.y = std::sin(phase) * 0.25f;
        transform().setLocalPosition(p);
    }
};

void buildScene(Scene& scene, int count) {
    for (int i = 0; i < count; i++) {
        GameObject& go = scene.createObject("obj");
        go.transform().setPosition({float(i % 50), 0, float(i / 50)});
        go.addComponent<Bobber>().phase = float(i);
    }
}
} // namespace

// One frame of a scene with 2,000 objects, each with a trivial per-frame component.
static void BM_SceneFrame2000(benchmark::State& state) {
    Time::reset();
    Scene scene;
    Engine engine(scene);
    engine.hooks.tweens = [](float dt, float u) { Tweens::update(dt, u); };
    buildScene(scene, 2000);
    for (int i = 0; i < 10; i++) engine.frame(1.0f / 60); // warm up: starts, first steps
    std::size_t before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.frame(1.0f / 60);
        frames++;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
}
BENCHMARK(BM_SceneFrame2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
