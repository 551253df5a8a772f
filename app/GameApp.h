#pragma once
#include "app/CommandLine.h"
#include "app/PauseKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class RunRecorder;
class RunReplay;
class Autopilot;
class AttractMode;
class Script;
struct Subsystems;

// One running game: the scene, the engine that steps it and the platform systems around it.
class GameApp {
public:
    explicit GameApp(const CommandLine& cl);
    ~GameApp();

    // Plays `replay` back instead of taking input; set before startUp.
    void setReplay(RunReplay* replay) { replay_ = replay; }
    // Every script command, before anything loads: a script is checked without the start-up's cost.
    // startUp() does it when nobody did before.
    void registerScriptCommands();
    // False when the game cannot run here (no window could be opened), said on stderr.
    bool startUp();
    // The one line a player reads when a window was asked for and none can be had.
    static void sayNoWindow(const std::string& why);
    // The frame loop until --frames/--seconds/quit or the window closes. Returns the exit status.
    int run(Script* script);
    // run() in pieces, for a platform that turns the frames itself: beginRun once, step() once a
    // frame until it returns false, then endRun() for the exit status.
    void beginRun(Script* script);
    bool step();
    int endRun();
    void shutDown();

    static int runSaveTool(const std::vector<std::string>& args);

private:
    bool shouldStop() const;
    void pollInput();
    bool finish(); // the screenshot and dump asked for at exit; false when one could not be written
    std::string captureScreenshot(const std::string& path);
    void applyDisabledSystems();
    void startAutopilot();
    void startAttractMode();

    CommandLine cl_;
    Scene scene_;
    Engine engine_;
    std::unique_ptr<Subsystems> systems_;
    unsigned seed_ = 0;
    bool windowClosed_ = false;
    bool finished_ = false;
    bool commandsRegistered_ = false;
    Script* script_ = nullptr;
    std::chrono::steady_clock::time_point lastFrame_;
    PauseKeys pauseKeys_;
    std::unique_ptr<RunRecorder> recorder_; // --record
    RunReplay* replay_ = nullptr;           // --replay
    std::unique_ptr<Autopilot> autopilot_;
    std::unique_ptr<AttractMode> attract_; // demos on an idle main menu
};

} // namespace hl
