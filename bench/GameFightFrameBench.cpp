// A steady frame of a fire fight in the assembled game, headless: the gun held, a sentient firing
// back, traffic on.
#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"
#include "engine/input/Input.h"
#include "ride/BulletPooling.h"
#include "ride/Player.h"
#include "world/Enemy.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>

using namespace hl;
using namespace hl::bench;

namespace {
using Clock = std::chrono::steady_clock;

// The game as `--headless` runs it, in a fire fight neither side may end.
struct FightGame {
    HeadlessGame game{std::filesystem::temp_directory_path() / "hoverlane-fight-bench"};
    Player* bike = nullptr;
    Enemy* enemy = nullptr;
    BulletPooling* bikeBullets = nullptr;
    BulletPooling* enemyBullets = nullptr;
    static constexpr int kTriggerCycle = 180, kTriggerHeld = 120;
    int triggerFrames = 0; // frames since the trigger was first pulled, 0 before

    FightGame() {
        game.beforeFrame = [this] {
            // The bike's health and armour and the sentient's health stay full.
            if (bike) {
                bike->currentHealth = bike->health;
                bike->currentArmorHealth = bike->armorHealth;
            }
            if (enemy) enemy->currentHealth = enemy->health;
            // The trigger as a player works it: held two seconds, let go for one while the gun cools.
            if (triggerFrames > 0) Input::feedMouseButton(0, triggerFrames++ % kTriggerCycle < kTriggerHeld);
        };
    }
    void frame() { game.frame(); }

    // Into a run as a player gets there, then the fight: a class-3 sentient from behind, the gun
    // held towards the road ahead, until the sentient fires back. Empty on success.
    std::string startFight() {
        if (std::string e = game.startRun(); !e.empty()) return e;
        Scene& scene = game.scene;
        bike = scene.findObjectOfType<Player>();
        for (BulletPooling* p : scene.findObjectsOfType<BulletPooling>(true))
            (p->holder == 0 ? bikeBullets : enemyBullets) = p;
        if (!bike || !bikeBullets || !enemyBullets) return "no bike or no bullet pools";
        for (int i = 0; i < 120; i++) frame();
        if (std::string e = HeadlessGame::command("spawn", {"Enemy3", "1", "-8"}); !e.empty()) return e;
        for (Enemy* e : scene.findObjectsOfType<Enemy>())
            if (!e->immobilized) enemy = e;
        if (!enemy) return "the spawned sentient is not on the road";
        Input::feedMouseMove({float(game.render.width()) / 2, float(game.render.height()) * 0.6f});
        triggerFrames = 1;
        for (int frames = 0; enemyBullets->inUse() == 0; frames++) {
            if (frames > 1800) return "the sentient did not fire within 30 s";
            frame();
        }
        for (int i = 0; i < 300; i++) frame(); // every pool slot used once, the fight steady
        return HeadlessGame::screen() == "Gameplay" ? "" : "the run ended during the warm-up";
    }
};

} // namespace

// One frame of the fight: CPU time beside the physics (Bullet) step, heap allocations, and how many
// bullets of each side fly.
static void BM_GameFightFrame(benchmark::State& state) {
    FightGame game;
    if (std::string error = game.startFight(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::size_t before = bench::allocationCount();
    game.game.physicsSeconds = 0;
    long frames = 0, bikeShots = 0, enemyShots = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        game.frame();
        bikeShots += game.bikeBullets->inUse();
        enemyShots += game.enemyBullets->inUse();
        frames++;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
    state.counters["bullet_us/frame"] = 1e6 * game.game.physicsSeconds / double(frames);
    state.counters["rest_us/frame"] = 1e6 * (wall - game.game.physicsSeconds) / double(frames);
    state.counters["sim_s/wall_s"] = (double(frames) / 60.0) / wall;
    state.counters["bikeBullets"] = double(bikeShots) / double(frames);
    state.counters["enemyBullets"] = double(enemyShots) / double(frames);
    if (HeadlessGame::screen() != "Gameplay") state.SkipWithError("the run ended while measuring");
    if (bikeShots == 0) state.SkipWithError("the bike's gun did not fire while measuring");
    else if (enemyShots == 0) state.SkipWithError("the sentient did not fire while measuring");
}
// Thirty seconds of play in one measured run: the framework's short trial runs would each build
// a game and see a second of fight at most, often between two bursts.
BENCHMARK(BM_GameFightFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);
