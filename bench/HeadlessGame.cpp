/*
 * Runs the whole game without a window for the benches. The constructor lays down a fresh save,
 * starts the headless systems, hangs physics, tweens, drawing and audio on the engine's hooks, and
 * then builds the game scene. After that each frame() call advances the game by a fixed 1/60 s,
 * whatever the wall clock says. startRun() drives those frames from the menu into a run, watching
 * screen() to learn when it has arrived.
 */
#include "bench/HeadlessGame.h"

#include "engine/core/Dump.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/GameAssembly.h"
#include "world/EnemySpawnManager.h"
#include "world/TrafficPooling.h"
#include "world/TutorialState.h"

#include <chrono>

namespace hl::bench {

HeadlessGame::HeadlessGame(const std::filesystem::path& dir, int disabled)
    : ui(Application::assetPath("fonts").string()) {
    // Whatever the caller keeps in this folder is deleted, so a bench with files of its own passes
    // a subfolder, as the fetch bench does with dir / "save".
    std::filesystem::remove_all(dir); // a fresh save: the first run of a new player
    std::filesystem::create_directories(dir);
    Application::setPersistentDataPath(dir);
    Random::seed(3);
    Prefs::load(dir);
    // Every lesson passed: a timed frame must not be one the tutorial paused.
    for (int s = 0; s < kTutorialStateCount; ++s) Prefs::setInt(tutorialPreferenceKey(TutorialState(s)), 1);
    Time::reset();
    RenderConfig rc;
    rc.mode = RenderConfig::Mode::Headless;
    render.init(rc);
    audio.init(true);
    Input::setMouseAsTouch(false);
    // The upload goes through render, so it has to follow render.init().
    ui.uploadTextures([this](const Image& im) { return render.uploadTexture(im); });
    ui.setScreenSize(render.width(), render.height());
    // The hooks capture this, so the object must stay at one address for as long as the engine
    // runs frames.
    engine.hooks.physicsStep = [this](float dt) {
        const auto t0 = std::chrono::steady_clock::now();
        physics.step(dt);
        physicsSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    engine.hooks.tweens = [](float dt, float u) { Tweens::update(dt, u); };
    engine.hooks.draw = [this] {
        drawList.clear();
        ui.buildDrawList(scene, drawList);
        render.render(scene, drawList);
    };
    engine.hooks.endOfFrame = [this] { audio.update(Time::unscaledDeltaTime()); };
    buildGame(scene);
    // The pools are looked up only after buildGame(), and one that isn't there is skipped.
    if (disabled & kTraffic)
        if (TrafficPooling* traffic = TrafficPooling::Instance()) traffic->placesTraffic = false;
    if (disabled & kEnemies)
        if (EnemySpawnManager* enemies = EnemySpawnManager::Instance()) enemies->placesEnemies = false;
}

HeadlessGame::~HeadlessGame() {
    // Members are destroyed in reverse order, which would leave the scene until last, after
    // physics, audio and rendering. Clearing it here lets the game objects go while those systems
    // still exist.
    scene.clear();
    audio.shutdown();
    render.shutdown();
}

void HeadlessGame::frame() {
    if (beforeFrame) beforeFrame();
    Input::beginFrame();
    ui.setScreenSize(render.width(), render.height());
    ui.update(scene);
    engine.frame(1.0f / 60);
}

std::string HeadlessGame::screen() {
    Json d = DumpRegistry::collect();
    return d.contains("screen") && d["screen"].is_string() ? d["screen"].get<std::string>() : "";
}

std::string HeadlessGame::command(const std::string& name, const std::vector<std::string>& args) {
    const ScriptCommand* c = ScriptCommands::find(name);
    if (!c) return "no " + name + " command";
    std::string error = c->run(args);
    return error.empty() ? "" : name + ": " + error;
}

std::string HeadlessGame::startRun() {
    // 60 frames of 1/60 s make one second of game time.
    for (int i = 0; i < 60; i++) frame(); // the menu's opening slides
    GameObject* play = scene.find("buttonPlay");
    if (!play) return "no buttonPlay on the menu";
    ui.scriptedPointer().click(*play);
    for (int frames = 0; screen() != "Gameplay"; frames++) {
        if (frames > 600) return "no Gameplay screen 10 s after pressing play (on " + screen() + ")";
        frame();
    }
    // A bottomless tank, so the run lasts however many frames the bench wants.
    return command("fuel", {"1000000000"});
}

} // namespace hl::bench
