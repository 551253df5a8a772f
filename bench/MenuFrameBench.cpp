#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"
#include "ride/Player.h"
#include "world/SpawnManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace hl;
using namespace hl::bench;

namespace {
// As `--headless` draws: without a renderer the game makes no draw list (HeadlessGame's own hook
// still makes one, for the benches measured that way before).
void draw_as_headless(HeadlessGame& game) {
    game.engine.hooks.draw = [&game] { game.render.render(game.scene, game.drawList); };
}
} // namespace

// A headless frame of the main menu left alone: the traffic drives behind it, the UI lays out and
// routes the pointer, no draw list is made (there is no renderer), as `--headless` runs it.
static void BM_MenuIdleFrame(benchmark::State& state) {
    HeadlessGame game(std::filesystem::temp_directory_path() / "hoverlane-menu-idle-bench");
    draw_as_headless(game);
    for (int i = 0; i < 300; i++) game.frame(); // the opening slides and the first spins are over
    if (HeadlessGame::screen() != "Menu") {
        state.SkipWithError("the game is not on its main menu");
        return;
    }
    std::size_t before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        game.frame();
        frames++;
    }
    state.counters["allocs/frame"] = double(allocationCount() - before) / double(frames);
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

// A headless frame of a run on an empty road, as `--disable traffic,spawners,enemies` rides it:
// the bike, the road, the HUD and every screen component, nothing to meet.
static void BM_EmptyRoadFrame(benchmark::State& state) {
    const bool ownPlacements = SpawnManager::ownPlacements;
    SpawnManager::ownPlacements = false;
    {
        HeadlessGame game(std::filesystem::temp_directory_path() / "hoverlane-empty-road-bench", kTraffic | kEnemies);
        draw_as_headless(game);
        std::string error = game.startRun();
        if (Player* bike = game.scene.findObjectOfType<Player>()) bike->currentHealth = 1e9f;
        for (int i = 0; i < 600 && error.empty(); i++) game.frame(); // up to speed, the HUD's slides over
        if (error.empty() && HeadlessGame::screen() != "Gameplay") error = "the run ended during the warm-up";
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
        } else {
            std::size_t before = allocationCount();
            long frames = 0;
            for (auto _ : state) {
                game.frame();
                frames++;
            }
            state.counters["allocs/frame"] = double(allocationCount() - before) / double(frames);
            if (HeadlessGame::screen() != "Gameplay") state.SkipWithError("the run ended while measuring");
        }
    }
    SpawnManager::ownPlacements = ownPlacements;
}
BENCHMARK(BM_EmptyRoadFrame)->Unit(benchmark::kMicrosecond);
