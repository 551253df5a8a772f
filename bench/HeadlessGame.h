#pragma once
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hl::bench {

// What `--disable` names (app/GameApp.cpp applyDisabledSystems).
enum Disabled : int { kNone = 0, kTraffic = 1, kEnemies = 2, kSpawners = 4 };

// The whole game as `--headless` runs it (app/GameApp.cpp): the null renderer, headless audio,
// physics (its step timed), tweens, the UI's update and draw list around Engine::frame, on a fresh
// save in `dir`. The run is reached through the game's public faces: the menu button's name, the
// dump's "screen" key and the script commands.
struct HeadlessGame {
    Scene scene;
    Engine engine{scene};
    PhysicsWorld physics{scene};
    RenderSystem render;
    AudioSystem audio;
    ui::UiSystem ui;
    DrawList2D drawList;
    double physicsSeconds = 0;           // time spent in the physics step since the last reset
    std::function<void()> beforeFrame;   // what a bench does to the game at the start of each frame

    explicit HeadlessGame(const std::filesystem::path& dir, int disabled = kNone);
    ~HeadlessGame();

    void frame();
    static std::string screen();
    // Runs a script command now; empty on success, else what went wrong.
    static std::string command(const std::string& name, const std::vector<std::string>& args);
    // Into a run the way a player gets there: press play, the garage turntable turns, the bike
    // drives off and about a second later the Gameplay screen starts; then a bottomless tank.
    // Empty on success.
    std::string startRun();
    // The traffic pool made `vehicles` strong (copies of its kinds in turn, or the last ones
    // removed), before a run starts. Empty on success.
    std::string setTrafficPool(int vehicles);
};

} // namespace hl::bench
