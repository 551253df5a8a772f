#pragma once
#include "engine/core/Dump.h"
#include "engine/core/Ref.h"
#include "progression/PlayerData.h"

#include <functional>
#include <memory>

namespace hl {

class InGameData;
class LevelManager;
class UIManager;

class GameObject;
class Scene;

// After a while without input on the main menu the game plays itself: a demo run ridden by the
// careful autopilot under a "DEMO" mark. Any press (key, button, click, touch) ends it and brings
// the main menu back. Nothing of a demo reaches the save, the settings, the ghost, the statistics
// or telemetry: their writes are held while it plays and the record is put back after it.
class AttractMode {
public:
    static constexpr float kIdleSeconds = 30;
    static constexpr float kLeaveTimeout = 10;  // longest way back to the menu before giving up on it
    static constexpr float kDriveOffWait = 2.5f; // a run asked for in the menus starts within this
    static constexpr const char* kMarkName = "DemoMark";

    // What rides the demo: it presses the menus' buttons and rides through the player's input.
    struct Pilot {
        virtual ~Pilot() = default;
        virtual void update() = 0; // once a frame, between the devices' input and the frame
    };
    using PilotMaker = std::function<std::unique_ptr<Pilot>()>;

    AttractMode(Scene& scene, PilotMaker makePilot);
    ~AttractMode();

    // From the devices and the script: any input starts the idle clock again; a press ends a demo.
    void inputSeen() { inputSeen_ = true; }
    void pressSeen() { inputSeen_ = pressSeen_ = true; }
    // Once a frame in the input phase, after the devices and the script, with the last frame's
    // real length.
    void update(float unscaledSeconds);

    bool demoOn() const { return stage_ != Stage::Idle; }
    void dump(Json& section) const;

private:
    enum class Stage { Idle, Demo, Leaving };
    void startDemo();
    void leaveStep(float unscaledSeconds);
    void finishLeaving();
    void showMark(bool on);

    Scene& scene_;
    PilotMaker makePilot_;
    // What it watches and puts back, found in the scene when first asked for.
    Ref<UIManager> ui_;
    Ref<InGameData> store_;
    Ref<LevelManager> levels_;
    // Run state.
    Stage stage_ = Stage::Idle;
    float idle_ = 0;
    float leaving_ = 0, inMenus_ = 0;
    bool inputSeen_ = false, pressSeen_ = false;
    int demos_ = 0;
    std::unique_ptr<Pilot> pilot_;
    Ref<GameObject> mark_;
    // What the demo must not change, as it was when it began.
    PlayerData record_;
    int level_ = 0;
};

} // namespace hl
