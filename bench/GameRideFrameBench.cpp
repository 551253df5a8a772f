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
#include "ride/Player.h"
#include "world/EnemySpawnManager.h"
#include "world/TrafficPooling.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

using namespace hl;

namespace {

// What `--disable` names (app/GameApp.cpp applyDisabledSystems).
enum Disabled : int { kNone = 0, kTraffic = 1, kEnemies = 2 };

// The whole game as `--headless` runs it (app/GameApp.cpp): the null renderer, headless audio,
// physics, tweens, the UI's update and draw list around Engine::frame. The run is reached through
// the game's public faces (the menu button's name, the dump's "screen" key, the `fuel` script
// command); only the switches of `--disable` and the bike's health are set directly.
struct HeadlessGame {
    Scene scene;
    Engine engine{scene};
    PhysicsWorld physics{scene};
    RenderSystem render;
    AudioSystem audio;
    ui::UiSystem ui{Application::assetPath("fonts").string()};
    DrawList2D drawList;

    explicit HeadlessGame(const std::filesystem::path& dir, int disabled = kNone) {
        std::filesystem::remove_all(dir); // a fresh save: the first run of a new player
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
        engine.hooks.physicsStep = [this](float dt) { physics.step(dt); };
        engine.hooks.tweens = [](float dt, float u) { Tweens::update(dt, u); };
        engine.hooks.draw = [this] {
            drawList.clear();
            ui.buildDrawList(scene, drawList);
            render.render(scene, drawList);
        };
        engine.hooks.endOfFrame = [this] { audio.update(Time::unscaledDeltaTime()); };
        buildGame(scene);
        if (disabled & kTraffic)
            if (TrafficPooling* traffic = TrafficPooling::Instance()) traffic->placesTraffic = false;
        if (disabled & kEnemies)
            if (EnemySpawnManager* enemies = EnemySpawnManager::Instance()) enemies->placesEnemies = false;
    }
    ~HeadlessGame() {
        scene.clear();
        audio.shutdown();
        render.shutdown();
    }

    void frame() {
        Input::beginFrame();
        ui.setScreenSize(render.width(), render.height());
        ui.update(scene);
        engine.frame(1.0f / 60);
    }
    static std::string screen() {
        Json d = DumpRegistry::collect();
        return d.contains("screen") && d["screen"].is_string() ? d["screen"].get<std::string>() : "";
    }

    // Into a run the way a player gets there: press play, the garage turntable turns, the bike
    // drives off and about a second later the Gameplay screen starts. Empty on success.
    std::string startRun() {
        for (int i = 0; i < 60; i++) frame(); // the menu's opening slides
        GameObject* play = scene.find("buttonPlay");
        if (!play) return "no buttonPlay on the menu";
        ui.scriptedPointer().click(*play);
        int frames = 0;
        while (screen() != "Gameplay") {
            if (++frames > 600) return "no Gameplay screen 10 s after pressing play";
            frame();
        }
        // A bottomless tank, so the run lasts however many frames the bench wants.
        const ScriptCommand* fuel = ScriptCommands::find("fuel");
        if (!fuel) return "no fuel command";
        std::string error = fuel->run({"1000000000"});
        if (!error.empty()) return "fuel: " + error;
        // And a bike the sentients wear down but never destroy, so the fight goes on too.
        Player* bike = scene.findObjectOfType<Player>();
        if (!bike) return "no bike in the scene";
        bike->currentHealth = 1e9f;
        for (int i = 0; i < 600; i++) frame(); // up to speed, the HUD's slides over, the road recycled
        return screen() == "Gameplay" ? "" : "the run ended during the warm-up";
    }
};

} // namespace

// A steady frame of a run in the assembled game: the bike, road, traffic, sentients, HUD, data
// store and every screen component, the UI's layout, pointer routing and draw list, exactly as a
// headless run has them. The variants leave out what `--disable` names, so a frame can be set
// beside the game as it was before traffic and the sentients existed.
static void game_ride_frames(benchmark::State& state, int disabled) {
    HeadlessGame game(std::filesystem::temp_directory_path() / "hoverlane-game-ride-bench", disabled);
    std::string error = game.startRun();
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
