#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/DrawList2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/GameAssembly.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace hl;

// A whole headless frame of the game on its main menu: every behaviour, the UI's layout, pointer
// routing and draw list. Shows that a steady frame of the real scene allocates nothing.
static void BM_GameMenuFrame(benchmark::State& state) {
    Time::reset();
    auto dir = std::filesystem::temp_directory_path() / "hoverlane-game-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::setPersistentDataPath(dir);
    Prefs::load(dir);
    Scene scene;
    Engine engine(scene);
    PhysicsWorld physics(scene);
    ui::UiSystem ui(Application::assetPath("fonts").string());
    ui.uploadTextures([](const Image&) { return TextureId(1); });
    ui.setScreenSize(1280, 720);
    DrawList2D drawList;
    engine.hooks.physicsStep = [&](float dt) { physics.step(dt); };
    engine.hooks.tweens = [](float dt, float u) { Tweens::update(dt, u); };
    engine.hooks.draw = [&] {
        drawList.clear();
        ui.buildDrawList(scene, drawList);
    };
    buildGame(scene);
    auto frame = [&] {
        ui.update(scene);
        engine.frame(1.0f / 60);
    };
    for (int i = 0; i < 300; i++) frame(); // start-up slides and the first spins are over
    std::size_t before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        frame();
        frames++;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
    state.counters["uiVertices"] = double(drawList.vertices.size());
    scene.clear();
}
BENCHMARK(BM_GameMenuFrame)->Unit(benchmark::kMicrosecond);
