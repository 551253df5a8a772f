// The frames the game is slowest in, headless: an endless ride with traffic, the spawners and the
// sentients on, the wanted level climbing as the gun (held two seconds in three) wrecks the
// sentients, the boost and the steering worked, health and fuel topped up. Beside it the same ride
// on an empty road (traffic, spawners and sentients off) and traffic pools from 22 to 200 vehicles.
#include "bench/AllocationCounter.h"
#include "bench/FullLoadRider.h"
#include "bench/HeadlessGame.h"
#include "world/EnemySpawnManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>

using namespace hl;
using namespace hl::bench;

namespace {
using Clock = std::chrono::steady_clock;

void measure(benchmark::State& state, HeadlessGame& game) {
    const std::size_t before = bench::allocationCount();
    game.physicsSeconds = 0;
    long frames = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        game.frame();
        frames++;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const std::size_t allocations = bench::allocationCount() - before;
    state.counters["allocs"] = double(allocations);
    state.counters["bullet_us/frame"] = 1e6 * game.physicsSeconds / double(frames);
    state.counters["sim_s/wall_s"] = (double(frames) / 60.0) / wall;
    if (EnemySpawnManager* enemies = EnemySpawnManager::Instance()) state.counters["wanted"] = enemies->stage;
    if (HeadlessGame::screen() != "Gameplay") state.SkipWithError("the run ended while measuring");
}

} // namespace

// 27,000 frames (7.5 minutes of play) after a minute of warm-up, in one measured run: the wanted
// level climbs over minutes, and the allocation count is over the whole of them.
static void BM_GameFullLoadFrame(benchmark::State& state) {
    HeadlessGame game(std::filesystem::temp_directory_path() / "hoverlane-full-load-bench");
    FullLoadRider rider(game, true);
    if (std::string error = rider.start(3600); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    measure(state, game);
}
BENCHMARK(BM_GameFullLoadFrame)->Iterations(27000)->Unit(benchmark::kMicrosecond);

// The same hands on a road with nothing on it: the floor the full load is set against.
static void BM_GameEmptyRoadFrame(benchmark::State& state) {
    HeadlessGame game(std::filesystem::temp_directory_path() / "hoverlane-empty-road-bench",
                      kTraffic | kEnemies | kSpawners);
    FullLoadRider rider(game, false);
    if (std::string error = rider.start(600); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    measure(state, game);
}
BENCHMARK(BM_GameEmptyRoadFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// Traffic alone (sentients and spawners off) with a pool of N vehicles: the difference between two
// sizes over the difference in vehicles is the cost of one vehicle.
static void BM_GameTrafficFrame(benchmark::State& state) {
    HeadlessGame game(std::filesystem::temp_directory_path() / "hoverlane-traffic-bench", kEnemies | kSpawners);
    if (std::string error = game.setTrafficPool(int(state.range(0))); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    FullLoadRider rider(game, false);
    if (std::string error = rider.start(600); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    measure(state, game);
}
BENCHMARK(BM_GameTrafficFrame)->Arg(22)->Arg(44)->Arg(88)->Arg(176)->Arg(200)->Iterations(3000)->Unit(benchmark::kMicrosecond);
