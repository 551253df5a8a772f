#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/GameAssembly.h"
#include "game/SpawnerSetup.h"
#include "ride/Player.h"
#include "run/RunOwner.h"
#include "ui/UIManager.h"
#include "world/RoadPooling.h"
#include "world/TrafficPooling.h"
#include "world/TrafficVehicle.h"
#include "world/SpawnManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

using namespace hl;

namespace {
using Clock = std::chrono::steady_clock;

// The real road and bike, a run in progress on the screen manager, the bike held at top speed
// with the boost so the road recycles as fast as it ever does.
struct RideScene {
    Scene scene;
    Engine engine{scene};
    PhysicsWorld physics{scene};
    Player* bike = nullptr;
    double bulletSeconds = 0;

    explicit RideScene(bool traffic = false, bool withSpawners = false) {
        Time::reset();
        auto dir = std::filesystem::temp_directory_path() / "hoverlane-ride-bench";
        std::filesystem::create_directories(dir);
        Application::setPersistentDataPath(dir);
        Prefs::load(dir);
        engine.hooks.physicsStep = [this](float dt) {
            auto t0 = Clock::now();
            physics.step(dt);
            bulletSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        };
        engine.hooks.tweens = [](float dt, float u) { Tweens::update(dt, u); };
        scene.createObject("Run").addComponent<RunOwner>();
        GameObject& screens = scene.createObject("UIManager");
        UIManager& ui = screens.addComponent<UIManager>();
        ui.setEnabled(false);
        ui.setCurrentScreen(GameScreen::Gameplay);
        if (withSpawners) buildProgression(scene); // the fuel spacing reads the bike's tank from the data store
        buildRoad(scene);
        buildRide(scene);
        if (traffic) buildTraffic(scene);
        if (withSpawners) {
            buildSpawners(scene);
            // Their run start, as the scene's wiring gives it.
            for (SpawnManager* s : scene.findObjectsOfType<SpawnManager>()) s->GameplayStarted();
        }
        bike = scene.findObjectOfType<Player>();
        bike->GameplayStarted();
        if (withSpawners) {
            bike->transform().setPosition({-2, 0, 0}); // down lane 1, through what it holds
            bike->health = bike->currentHealth = 1e9f; // the mines never end the run
        }
        bike->acceleration = 2.5f;
        bike->maximumSpeed = 46;
        bike->fuel = bike->currentFuel = 1e9f;
        bike->currentSpeed = bike->maximumSpeed;
        for (int i = 0; i < 600; i++) frame(); // past the start pose, at speed, every segment moved once
    }
    void frame() {
        bike->isBoosting = true;
        bike->currentBoostTime = bike->tuning.boostTime; // a bottomless tank: top speed plus boost
        engine.frame(1.0f / 60);
    }
};
} // namespace

// One frame of a run at top speed with the road recycling: heap allocations and CPU time, and how
// much of it is the Bullet step.
static void ride_frames(benchmark::State& state, RideScene& ride) {
    std::size_t before = bench::allocationCount();
    ride.bulletSeconds = 0;
    float z0 = ride.bike->transform().position().z;
    long frames = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        ride.frame();
        frames++;
    }
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
    state.counters["bullet_us/frame"] = 1e6 * ride.bulletSeconds / double(frames);
    state.counters["rest_us/frame"] = 1e6 * (wall - ride.bulletSeconds) / double(frames);
    state.counters["sim_s/wall_s"] = (double(frames) / 60.0) / wall;
    state.counters["units/frame"] = (ride.bike->transform().position().z - z0) / double(frames);
}
static void BM_RideFrame(benchmark::State& state) {
    RideScene ride;
    ride_frames(state, ride);
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond);

// The same frame among the whole traffic pool, every vehicle casting its ray and driving.
static void BM_RideFrameFullTraffic(benchmark::State& state) {
    RideScene ride(true);
    ride_frames(state, ride);
    int onRoad = 0;
    if (TrafficPooling* pool = TrafficPooling::Instance())
        for (auto& v : pool->_trafficVehicles) onRoad += v && v->gameObject().activeSelf();
    state.counters["vehicles"] = onRoad;
}
BENCHMARK(BM_RideFrameFullTraffic)->Unit(benchmark::kMicrosecond);

// The full frame: the same ride with every spawner laying its pickups, diamond rows and mine
// fields ahead, the bike riding down a lane so it takes what lies there and sets off the mines it
// meets (on health enough that the run goes on), among the whole traffic pool.
static void BM_RideFullFrame(benchmark::State& state) {
    RideScene ride(true, true);
    // A few kilometres first: every pooled object has been placed (and woken) at least once.
    for (int i = 0; i < 4000; i++) ride.frame();
    std::size_t before = bench::allocationCount();
    float z0 = ride.bike->transform().position().z;
    long frames = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        ride.frame();
        frames++;
    }
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
    state.counters["us/frame"] = 1e6 * wall / double(frames);
    state.counters["units/frame"] = (ride.bike->transform().position().z - z0) / double(frames);
    state.counters["diamonds"] = ride.bike->counted().diamondsCollected;
    state.counters["down"] = ride.bike->immobilized;
}
BENCHMARK(BM_RideFullFrame)->Unit(benchmark::kMicrosecond);
