// A steady frame of a fire fight in the assembled game, headless: the gun held, a sentient firing
// back, traffic on.
#include "bench/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/GameAssembly.h"
#include "ride/BulletPooling.h"
#include "ride/Player.h"
#include "world/Enemy.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace hl;

namespace {
using Clock = std::chrono::steady_clock;

// The game as `--headless` runs it (app/GameApp.cpp), with the physics step timed.
struct FightGame {
    Scene scene;
    Engine engine{scene};
    PhysicsWorld physics{scene};
    RenderSystem render;
    AudioSystem audio;
    ui::UiSystem ui{Application::assetPath("fonts").string()};
    DrawList2D drawList;
    double physicsSeconds = 0;
    Player* bike = nullptr;
    Enemy* enemy = nullptr;
    BulletPooling* bikeBullets = nullptr;
    BulletPooling* enemyBullets = nullptr;
    static constexpr int kTriggerCycle = 180, kTriggerHeld = 120;
    int triggerFrames = 0; // frames since the trigger was first pulled, 0 before

    FightGame() {
        const auto dir = std::filesystem::temp_directory_path() / "hoverlane-fight-bench";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::setPersistentDataPath(dir);
        Random::seed(3);
        Prefs::load(dir);
        Time::reset();
        RenderConfig rc;
        rc.mode = RenderConfig::Mode::Headless;
        render.init(rc);
        audio.init(true);
        Input::setMouseAsTouch(false);
        ui.uploadTextures([this](const Image& im) { return render.uploadTexture(im); });
        ui.setScreenSize(render.width(), render.height());
        engine.hooks.physicsStep = [this](float dt) {
            const auto t0 = Clock::now();
            physics.step(dt);
            physicsSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        };
        engine.hooks.tweens = [](float dt, float u) { Tweens::update(dt, u); };
        engine.hooks.draw = [this] {
            drawList.clear();
            ui.buildDrawList(scene, drawList);
            render.render(scene, drawList);
        };
        engine.hooks.endOfFrame = [this] { audio.update(Time::unscaledDeltaTime()); };
        buildGame(scene);
    }
    ~FightGame() {
        scene.clear();
        audio.shutdown();
        render.shutdown();
    }

    void frame() {
        // Neither side may end the fight: the bike's health and tank and the sentient's health
        // stay full.
        if (bike) {
            bike->currentHealth = bike->health;
            bike->currentArmorHealth = bike->armorHealth;
        }
        if (enemy) enemy->currentHealth = enemy->health;
        // The trigger as a player works it: held two seconds, let go for one while the gun cools.
        if (triggerFrames > 0) Input::feedMouseButton(0, triggerFrames++ % kTriggerCycle < kTriggerHeld);
        Input::beginFrame();
        ui.setScreenSize(render.width(), render.height());
        ui.update(scene);
        engine.frame(1.0f / 60);
    }
    static std::string screen() {
        Json d = DumpRegistry::collect();
        return d.contains("screen") && d["screen"].is_string() ? d["screen"].get<std::string>() : "";
    }
    static std::string command(const std::string& name, const std::vector<std::string>& args) {
        const ScriptCommand* c = ScriptCommands::find(name);
        if (!c) return "no " + name + " command";
        std::string error = c->run(args);
        return error.empty() ? "" : name + ": " + error;
    }

    // Into a run as a player gets there, then the fight: a class-3 sentient from behind, the gun
    // held towards the road ahead, until the sentient fires back. Empty on success.
    std::string startFight() {
        for (int i = 0; i < 60; i++) frame();
        GameObject* play = scene.find("buttonPlay");
        if (!play) return "no buttonPlay on the menu";
        ui.scriptedPointer().click(*play);
        for (int frames = 0; screen() != "Gameplay"; frames++) {
            if (frames > 600) return "no Gameplay screen 10 s after pressing play";
            frame();
        }
        if (std::string e = command("fuel", {"1000000000"}); !e.empty()) return e;
        bike = scene.findObjectOfType<Player>();
        for (BulletPooling* p : scene.findObjectsOfType<BulletPooling>(true))
            (p->holder == 0 ? bikeBullets : enemyBullets) = p;
        if (!bike || !bikeBullets || !enemyBullets) return "no bike or no bullet pools";
        for (int i = 0; i < 120; i++) frame();
        if (std::string e = command("spawn", {"Enemy3", "1", "-8"}); !e.empty()) return e;
        for (Enemy* e : scene.findObjectsOfType<Enemy>())
            if (!e->immobilized) enemy = e;
        if (!enemy) return "the spawned sentient is not on the road";
        Input::feedMouseMove({float(render.width()) / 2, float(render.height()) * 0.6f});
        triggerFrames = 1;
        for (int frames = 0; enemyBullets->inUse() == 0; frames++) {
            if (frames > 1800) return "the sentient did not fire within 30 s";
            frame();
        }
        for (int i = 0; i < 300; i++) frame(); // every pool slot used once, the fight steady
        return screen() == "Gameplay" ? "" : "the run ended during the warm-up";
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
    game.physicsSeconds = 0;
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
    state.counters["bullet_us/frame"] = 1e6 * game.physicsSeconds / double(frames);
    state.counters["rest_us/frame"] = 1e6 * (wall - game.physicsSeconds) / double(frames);
    state.counters["sim_s/wall_s"] = (double(frames) / 60.0) / wall;
    state.counters["bikeBullets"] = double(bikeShots) / double(frames);
    state.counters["enemyBullets"] = double(enemyShots) / double(frames);
    if (FightGame::screen() != "Gameplay") state.SkipWithError("the run ended while measuring");
    if (bikeShots == 0) state.SkipWithError("the bike's gun did not fire while measuring");
    else if (enemyShots == 0) state.SkipWithError("the sentient did not fire while measuring");
}
// Thirty seconds of play in one measured run: the framework's short trial runs would each build
// a game and see a second of fight at most, often between two bursts.
BENCHMARK(BM_GameFightFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);
