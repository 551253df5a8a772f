#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"
#include "ride/Player.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

using namespace hl;
using namespace hl::bench;

namespace {

// Into a run, with a bike the sentients wear down but never destroy, so the fight goes on too.
std::string start_ride(HeadlessGame& game) {
    if (std::string error = game.startRun(); !error.empty()) return error;
    Player* bike = game.scene.findObjectOfType<Player>();
    if (!bike) return "no bike in the scene";
    bike->currentHealth = 1e9f;
    for (int i = 0; i < 600; i++) game.frame(); // up to speed, the HUD's slides over, the road recycled
    return HeadlessGame::screen() == "Gameplay" ? "" : "the run ended during the warm-up";
}

} // namespace

// A steady frame of a run in the assembled game: the bike, road, traffic, sentients, HUD, data
// store and every screen component, the UI's layout, pointer routing and draw list, exactly as a
// headless run has them. The variants leave out what `--disable` names, so a frame can be set
// beside the game as it was before traffic and the sentients existed.
static void game_ride_frames(benchmark::State& state, int disabled) {
    HeadlessGame game(std::filesystem::temp_directory_path() / "hoverlane-game-ride-bench", disabled);
    std::string error = start_ride(game);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        game.frame();
        frames++;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
    state.counters["uiVertices"] = double(game.drawList.vertices.size());
    if (HeadlessGame::screen() != "Gameplay") state.SkipWithError("the run ended while measuring");
}
static void BM_GameRideFrame(benchmark::State& state) { game_ride_frames(state, kNone); }
BENCHMARK(BM_GameRideFrame)->Unit(benchmark::kMicrosecond);
static void BM_GameRideFrameNoTraffic(benchmark::State& state) { game_ride_frames(state, kTraffic); }
BENCHMARK(BM_GameRideFrameNoTraffic)->Unit(benchmark::kMicrosecond);
static void BM_GameRideFrameNoTrafficNoEnemies(benchmark::State& state) {
    game_ride_frames(state, kTraffic | kEnemies);
}
BENCHMARK(BM_GameRideFrameNoTrafficNoEnemies)->Unit(benchmark::kMicrosecond);
