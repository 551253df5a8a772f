/*
 * Builds one game from the command line, turns its frames and takes it down again. startUp sets up
 * the platform, then the engine's systems, then the scene, as later steps use what earlier ones
 * made. After beginRun, each step gathers input from the devices or a replay, the script and the
 * autopilot, then gives the engine a frame time; the engine calls back through its hooks into the
 * physics, drawing and sound held in Subsystems. A recorder, when there is one, is told the frame
 * number before the input and the frame time before the engine runs.
 */
#include "app/GameApp.h"

#include "app/AttractMode.h"
#include "app/BuiltinCommands.h"
#include "app/FocusPause.h"
#include "app/DebugOverlay.h"
#include "app/RunRecorder.h"
#include "app/RunReplay.h"
#include "app/Script.h"

#include "bot/Autopilot.h"
#include "engine/core/BakeCache.h"
#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiScriptCommands.h"
#include "engine/ui/UiSystem.h"

#include <SDL2/SDL.h>
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/DumpFile.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/MemoryUse.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/GameAssembly.h"
#include "progression/RemoteConfigManager.h"
#include "progression/SaveTool.h"
#include "ui/UIManager.h"
#include "world/EnemySpawnManager.h"
#include "world/SpawnManager.h"
#include "world/TrafficPooling.h"
#include "world/LevelManager.h"
#include "services/CalendarDate.h"
#include "services/CustomAnalytics.h"
#include "services/Settings.h"

#include <chrono>
#include <cstdio>

namespace hl {

// The platform systems the frame drives.
struct Subsystems {
    std::unique_ptr<PhysicsWorld> physics;
    RenderSystem render;
    AudioSystem audio;
    std::unique_ptr<AudioCapture> audioCapture; // --capture-audio
    // Made only when the renderer has a window; without it pollInput reads no events at all.
    std::unique_ptr<SdlInputSource> sdlInput;
    // Null in offscreen runs and without a window, so its users test it first.
    std::unique_ptr<DebugOverlay> overlay;
    std::unique_ptr<ui::UiSystem> ui;
    // Cleared and refilled by the draw hook each frame; it stays empty when there is no renderer.
    DrawList2D drawList;
};

// engine_ is bound to scene_, which the class declares first and so builds first; keep that order.
GameApp::GameApp(const CommandLine& cl) : cl_(cl), engine_(scene_), systems_(std::make_unique<Subsystems>()) {}

// Defined here because the unique_ptr members need the complete types of Subsystems, RunRecorder
// and the others, which the header only declares.
GameApp::~GameApp() = default;

void GameApp::sayNoWindow(const std::string& why) {
    std::fprintf(stderr,
                 "hoverlane: no window could be opened (%s): run with --headless (no window, no sound) or "
                 "--offscreen (draws without a display), or start it from a desktop or with DISPLAY set\n",
                 why.c_str());
}

void GameApp::registerScriptCommands() {
    // A second call does nothing, so startUp can call this whether or not it was done earlier.
    if (commandsRegistered_) return;
    commandsRegistered_ = true;
    // The callbacks hold this and look the systems up when a command runs, so they can be
    // registered before the renderer and the ui are ready.
    registerBuiltinCommands([this](const std::string& path) { return captureScreenshot(path); });
    // Also key, mouse, touch, tilt and the ui dump; they find the ui system once it is made.
    ui::registerUiScriptCommands([this] { return systems_->ui.get(); });
    FocusPause::registerCommand();
    addGameScriptCommands();
}

// Returns false in two cases: windowed mode without a usable window, and --capture-audio without a
// loopback device. Both are found before the scene is built. A renderer that fails in offscreen
// mode does not stop the game.
bool GameApp::startUp() {
    // 1. Platform: which build we pretend to be, where data lives, the random seed.
    if (cl_.platform == "android") Application::setPlatform(RuntimePlatform::Android);
    if (cl_.platform == "ios") Application::setPlatform(RuntimePlatform::IPhonePlayer);
    if (!cl_.dataDir.empty()) Application::setPersistentDataPath(cl_.dataDir);
    Application::persistentDataPath();
    // Without --seed the clock's tick count is used. The value is kept because the recorder, the
    // autopilot, the demos and the dump all need the same one.
    seed_ = cl_.seed ? *cl_.seed : unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::seed(seed_);
    if (!cl_.date.empty()) {
        LocalDateTime day{};
        // A date that does not parse sets no override. This comes before the recorder begins,
        // since begin() stores what localNow() says.
        if (parseCalendarDate(cl_.date, day)) Application::setClockOverride(&day);
    }
    if (!cl_.record.empty()) {
        // The recorder copies the data files as they stand, prefs.json among them, so it begins
        // after the data path is set and before Prefs::load.
        recorder_ = std::make_unique<RunRecorder>(cl_.record);
        recorder_->begin(cl_, seed_, Application::platformName());
    }
    Log::info("assets: %s", Application::assetPath().c_str());
    BakeCache::setFolder(Application::persistentDataPath() / "cache");
    Settings::limitStoredValues();
    Prefs::load(Application::persistentDataPath());
    Time::reset();

    // 2. The engine's systems and frame hooks.
    RenderConfig rc;
    // Headless wins when both --headless and --offscreen are given.
    rc.mode = cl_.headless ? RenderConfig::Mode::Headless
                           : (cl_.offscreen ? RenderConfig::Mode::Offscreen : RenderConfig::Mode::Windowed);
    rc.width = cl_.width;
    rc.height = cl_.height;
    systems_->render.init(rc); // falls back to the null backend on failure, the game goes on
    scene_.setService<RenderSystem>(&systems_->render); // the screenshot key reads its frames
    // A window asked for and not had would leave a game nobody sees running on: say so and stop.
    if (rc.mode == RenderConfig::Mode::Windowed) {
        const char* driver = SDL_GetCurrentVideoDriver();
        // The comma expressions below print the message first and then return false.
        if (systems_->render.isNull() || !systems_->render.window())
            return sayNoWindow("the video system refused it"), false;
        // With these two drivers SDL can give a window that appears on no display, so having a
        // window is not proof enough.
        if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy"))
            return sayNoWindow(std::string("only SDL's '") + driver + "' video driver is available"), false;
    }
    if (!cl_.captureAudio.empty()) {
        // The real mix into memory: what a player would hear, on any machine.
        auto loopback = OpenALBackend::openLoopback(AudioCapture::kRate);
        if (!loopback) {
            Log::error("--capture-audio %s: OpenAL Soft has no loopback device here", cl_.captureAudio.c_str());
            return false;
        }
        // The capture takes its reference before the move below empties the pointer. The backend
        // itself stays at the same address, now owned by the audio system.
        systems_->audioCapture = std::make_unique<AudioCapture>(*loopback);
        systems_->audio.init(std::move(loopback));
    } else {
        systems_->audio.init(cl_.headless || cl_.offscreen); // offscreen runs are for CI pictures: no device
    }
    if (SDL_Window* w = systems_->render.window()) {
        systems_->sdlInput = std::make_unique<SdlInputSource>(w);
        // An offscreen run that has a window still reads its events but gets no overlay.
        if (!cl_.offscreen) {
            systems_->overlay = std::make_unique<DebugOverlay>(systems_->render, scene_);
            systems_->render.setOverlay([this] { systems_->overlay->draw(); });
        }
    }
    Input::setMouseAsTouch(Application::platform() != RuntimePlatform::Editor);
    systems_->physics = std::make_unique<PhysicsWorld>(scene_);
    systems_->ui = std::make_unique<ui::UiSystem>(Application::assetPath("fonts").string());
    // Without a renderer nothing is drawn: the font atlas is never baked and no draw list is made.
    if (!systems_->render.isNull())
        systems_->ui->uploadTextures([this](const Image& im) { return systems_->render.uploadTexture(im); });
    systems_->ui->setScreenSize(systems_->render.width(), systems_->render.height());
    // The hooks use the systems without testing that they exist, and shutDown resets physics and
    // ui, so no frame may run after it.
    engine_.hooks.physicsStep = [this](float dt) { systems_->physics->step(dt); };
    engine_.hooks.tweens = [](float dt, float unscaled) { Tweens::update(dt, unscaled); };
    engine_.hooks.draw = [this] {
        systems_->drawList.clear();
        // With the null backend the list stays empty, but render is still called with it.
        if (!systems_->render.isNull()) systems_->ui->buildDrawList(scene_, systems_->drawList);
        systems_->render.render(scene_, systems_->drawList);
    };
    engine_.hooks.endOfFrame = [this] {
        // Unscaled time keeps the sound going at its normal pace when the time scale slows or
        // stops the game. The capture mixes after the update, for the same span of time.
        systems_->audio.update(Time::unscaledDeltaTime());
        if (systems_->audioCapture) systems_->audioCapture->render(Time::unscaledDeltaTime());
    };

    // 3. Automation: the script commands (App registers them earlier to check the script first).
    registerScriptCommands();
    // 4. The game's scene; the level definitions as remote configuration leaves them, then the
    // level asked for, through the same guard as the level list.
    buildGame(scene_);
    pauseKeys_.ui.reset(scene_.findObjectOfType<UIManager>(true));
    // Looks its objects up in the scene, so it has to follow buildGame.
    applyDisabledSystems();
    if (CustomAnalytics* analytics = scene_.findObjectOfType<CustomAnalytics>(true)) {
        if (!cl_.telemetryUrl.empty()) analytics->telemetry.baseUrl = cl_.telemetryUrl;
        // Set even when empty, unlike the address above, which keeps its own value without the
        // option.
        analytics->telemetry.caFile = cl_.caFile;
        analytics->telemetry.prepare();
    }
    if (RemoteConfigManager* rc = scene_.findObjectOfType<RemoteConfigManager>(true)) {
        // An empty option leaves the manager's own value; both are set before startUp() so that it
        // starts with them.
        if (!cl_.remoteConfig.empty()) rc->source = cl_.remoteConfig;
        if (!cl_.caFile.empty()) rc->caFile = cl_.caFile;
        rc->startUp();
    }
    if (cl_.level)
        if (LevelManager* level = scene_.findObjectOfType<LevelManager>(true)) level->setLevel(*cl_.level);

    // The sections are filled by these callbacks when asked for, so they show the values of that
    // moment and not of start-up.
    DumpRegistry::add("audio", [this](Json& s) {
        const AudioSystem& a = systems_->audio;
        s["device"] = a.hasDevice();
        s["masterVolume"] = a.masterVolume();
        s["limiterGain"] = a.limiterGain();
        s["loudestSum"] = a.loudestSum();
        // Without a current listener the section simply has no "listener" entry.
        if (const AudioListener* l = AudioListener::current()) {
            const Transform& t = l->transform();
            s["listener"] = {{"object", l->name()}, {"position", Json::array({t.position().x, t.position().y, t.position().z})},
                             {"forward", Json::array({t.forward().x, t.forward().y, t.forward().z})},
                             {"up", Json::array({t.up().x, t.up().y, t.up().z})}};
        }
    });
    DumpRegistry::add("", [this](Json& root) {
        root["frames"] = engine_.framesRun();
        root["time"] = Time::time();
        root["unscaledTime"] = Time::unscaledTime();
        root["timeScale"] = Time::timeScale();
        root["platform"] = Application::platformName();
        root["seed"] = seed_;
        root["errors"] = Log::errorCount();
        root["memory"] = {{"residentBytes", residentBytes()}, {"heapBytes", heapBytesInUse()}};
    });
    startAutopilot();
    startAttractMode();
    return true;
}

namespace {
// The careful autopilot as the attract mode's rider: the endless ride, no errands, no end.
class AutopilotDemo : public AttractMode::Pilot {
public:
    AutopilotDemo(Scene& scene, uint32_t seed) : pilot_(scene, options(seed)) {}
    void update() override { pilot_.update(); }

private:
    // Static, so the options can be made in the constructor's initialiser before pilot_ exists.
    // Fields not set here keep Autopilot's defaults.
    static Autopilot::Options options(uint32_t seed) {
        Autopilot::Options o;
        o.style = AutopilotStyle::Careful;
        o.seed = seed;
        return o;
    }
    Autopilot pilot_;
};

// A press of a key, a mouse button, a finger or a controller button.
bool is_press(const SDL_Event& e) {
    // SDL repeats SDL_KEYDOWN while a key is held, so one long hold can count as several presses.
    return e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN ||
           e.type == SDL_CONTROLLERBUTTONDOWN;
}
// Presses are included; pollInput asks this first and then is_press to tell a press from other
// input, such as a mouse move or a release.
bool is_input(const SDL_Event& e) {
    return is_press(e) || e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
           e.type == SDL_MOUSEWHEEL || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION ||
           e.type == SDL_CONTROLLERBUTTONUP || e.type == SDL_CONTROLLERAXISMOTION;
}
} // namespace

// Demos play on an idle main menu, except where something else already drives the game or where a
// recording must hold only the player's own input.
void GameApp::startAttractMode() {
    // Tests the option and not autopilot_, so a style name that does not parse also means no
    // demos.
    if (!cl_.autopilot.empty() || !cl_.record.empty() || replay_) return;
    // The factory makes a new pilot at each call, and every one starts from the same seed_.
    attract_ = std::make_unique<AttractMode>(scene_, [this] { return std::make_unique<AutopilotDemo>(scene_, seed_); });
}

// The bot plays from the menus on, with a random stream of its own seeded from the game's seed.
void GameApp::startAutopilot() {
    AutopilotStyle style;
    // style holds nothing usable until the parse succeeds, so an unknown name leaves here without
    // a bot.
    if (cl_.autopilot.empty() || !parseAutopilotStyle(cl_.autopilot, style)) return;
    Autopilot::Options o;
    o.style = style;
    o.level = cl_.level.value_or(0);
    o.runs = cl_.autopilotRuns;
    o.errands = cl_.autopilotErrands;
    o.seed = seed_;
    autopilot_ = std::make_unique<Autopilot>(scene_, o);
    DumpRegistry::add("autopilot", [this](Json& section) {
        // shutDown resets the autopilot while this callback may still be registered, hence the
        // test.
        if (autopilot_) autopilot_->dump(section);
    });
}

// What --disable names places nothing by itself; what a script spawns still lives and dies. Pickup
// spawners place nothing yet: their own issue honours the flag here.
void GameApp::applyDisabledSystems() {
    if (cl_.disableTraffic)
        if (TrafficPooling* traffic = scene_.findObjectOfType<TrafficPooling>(true)) traffic->placesTraffic = false;
    if (cl_.disableEnemies)
        if (EnemySpawnManager* enemies = scene_.findObjectOfType<EnemySpawnManager>(true)) enemies->placesEnemies = false;
    // A static flag outlives any one GameApp, so it is written both ways; the two flags above are
    // only ever switched off.
    SpawnManager::ownPlacements = !cl_.disableSpawners;
}

// An empty string means success; anything else is the reason, which finish logs.
std::string GameApp::captureScreenshot(const std::string& path) {
    if (systems_->render.isNull()) return "screenshots need a renderer (run with --offscreen or a window)";
    return systems_->render.captureScreenshot(path) ? "" : "could not write " + path;
}

bool GameApp::shouldStop() const {
    if (Application::quitRequested() || windowClosed_) return true;
    if (cl_.frames && engine_.framesRun() >= *cl_.frames) return true;
    // Frame times are summed in floating point and can land just short. With --seconds 2 the limit
    // is 1.999999, so a sum of 1.9999995 stops the run instead of costing one more frame.
    if (cl_.seconds && Time::unscaledTime() >= *cl_.seconds - 1e-6) return true;
    if (replay_ && engine_.framesRun() >= long(replay_->endFrame())) return true;
    return false;
}

void GameApp::pollInput() {
    // Comes before the early return because a replay or script can feed input later in the same
    // step, with or without a window.
    Input::beginFrame();
    if (!systems_->sdlInput) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) windowClosed_ = true;
        if (systems_->overlay) systems_->overlay->handleEvent(e);
        // The queue is still drained during a replay, so closing the window and the overlay's key
        // go on working.
        if (replay_) continue; // the recording is the only input
        if (attract_ && is_input(e)) is_press(e) ? attract_->pressSeen() : attract_->inputSeen();
        // handleEvent stands on the left of && so that focus acts with or without a recorder. It
        // is recorded as a script line, which a replay can run again.
        if (FocusPause::handleEvent(e) && recorder_) recorder_->recordCommand(FocusPause::commandFor(e));
        systems_->sdlInput->handleEvent(e);
    }
    if (!replay_) systems_->sdlInput->update();
}

int GameApp::run(Script* script) {
    beginRun(script);
    while (step()) {
    }
    return endRun();
}

void GameApp::beginRun(Script* script) {
    script_ = script;
    // The clock starts here so that the time spent on start-up does not count in the first frame.
    lastFrame_ = std::chrono::steady_clock::now();
    if (script)
        script->onRun = [this](const Script::Line& line) {
            // The script stands for the player: its input counts as the player's.
            if (attract_) {
                const std::string& c = line.command;
                // "click" and "drag" are presses by themselves; the others only with "down" first.
                // So "key down" with a key name is a press, and "key up" is plain input.
                const bool press = c == "click" || c == "drag" ||
                                   ((c == "key" || c == "mouse" || c == "touch") && !line.args.empty() &&
                                    line.args[0] == "down");
                if (press) attract_->pressSeen();
                else if (c == "key" || c == "mouse" || c == "touch" || c == "tilt") attract_->inputSeen();
            }
            // Input-feeding lines are left out here because the recorder already hears them
            // through onInput; recording both would play them twice.
            if (!recorder_ || !RunRecorder::recordsCommand(line.command)) return;
            std::string text = line.command;
            // Joins the line again with single spaces: "focus" with the argument "lost" gives
            // "focus lost", the same text commandFor gives for a window event.
            for (const std::string& a : line.args) text += " " + a;
            recorder_->recordCommand(text);
        };
}

bool GameApp::step() {
    if (shouldStop()) return false;
    const bool fixedFrameTime = cl_.headless || cl_.offscreen;
    Script* script = script_;
    // 1. Input: the devices (or the recording), then the script lines that are due.
    const uint32_t frame = uint32_t(engine_.framesRun());
    // Must come before any input is read, as the recorder stamps events with this number.
    if (recorder_) recorder_->setFrame(frame);
    pollInput();
    // Follows pollInput, whose Input::beginFrame has to open the frame before input is fed into
    // it.
    if (replay_) replay_->feedDue(frame);
    if (script) script->runDue(Time::unscaledTime());
    if (autopilot_) autopilot_->update();
    if (attract_) attract_->update(Time::unscaledDeltaTime());
    // Asked again because the input just handled may have closed the window or asked to quit;
    // without this one more frame would run.
    if (shouldStop()) return false;
    pauseKeys_.update();
    // The window can change size between frames, so the ui gets the size before it handles this
    // frame's input.
    systems_->ui->setScreenSize(systems_->render.width(), systems_->render.height());
    systems_->ui->update(scene_);
    // 2-9. One frame.
    float frameTime = 1.0f / 60.0f;
    // Headless and offscreen runs skip the clock and always take 1/60 s, whatever the speed of the
    // machine.
    if (!fixedFrameTime) {
        auto now = std::chrono::steady_clock::now();
        frameTime = std::chrono::duration<float>(now - lastFrame_).count();
        lastFrame_ = now;
        int fps = Application::targetFrameRate();
        // At a target of 60 a frame lasts at least 16.7 ms. If 10 ms have passed, it waits about
        // 6.7 ms, and the measured wait is added to the 10. lastFrame_ was already moved above, so
        // the second measurement covers the wait alone.
        if (fps > 0 && frameTime < 1.0f / float(fps)) {
            FrameLoop::waitFor(1.0f / float(fps) - frameTime);
            now = std::chrono::steady_clock::now();
            frameTime = std::chrono::duration<float>(now - lastFrame_).count() + frameTime;
            lastFrame_ = now;
        }
    }
    // The recorded time replaces the measured one, so the game steps as it did then; in a window
    // the wait above still paces the playback.
    if (replay_) frameTime = replay_->frameTime();
    if (recorder_) recorder_->recordFrameTime(frameTime);
    engine_.frame(frameTime);
    if (recorder_) recorder_->afterFrame(uint32_t(engine_.framesRun()));
    return true;
}

int GameApp::endRun() { return finish() ? 0 : 1; }

// Only the first call writes; later calls return true without writing again. A failed output does
// not keep the others from being tried.
bool GameApp::finish() {
    if (finished_) return true;
    finished_ = true;
    bool ok = true;
    if (recorder_ && !recorder_->finish(uint32_t(engine_.framesRun()))) ok = false;
    if (!cl_.screenshot.empty()) {
        std::string why = captureScreenshot(cl_.screenshot);
        if (!why.empty()) {
            Log::error("screenshot %s: %s", cl_.screenshot.c_str(), why.c_str());
            ok = false;
        }
    }
    if (!cl_.dump.empty() && !writeDumpFile(cl_.dump)) ok = false;
    if (systems_->audioCapture) {
        std::string why;
        if (!systems_->audioCapture->writeWav(cl_.captureAudio, why)) {
            Log::error("--capture-audio %s: %s", cl_.captureAudio.c_str(), why.c_str());
            ok = false;
        }
    }
    return ok;
}

void GameApp::shutDown() {
    // The autopilot and the demos were given the scene, so they go before it is cleared, and the
    // scene is cleared while the systems still stand.
    autopilot_.reset();
    attract_.reset();
    scene_.clear();
    systems_->physics.reset();
    systems_->ui.reset();
    // The hook calls the overlay without a test, so it is taken away before the overlay is
    // destroyed.
    systems_->render.setOverlay(nullptr);
    systems_->overlay.reset();
    systems_->sdlInput.reset();
    systems_->audioCapture.reset(); // it mixes on the device that goes next
    systems_->audio.shutdown();
    // Last, because the input source and the overlay were built on its window and renderer.
    systems_->render.shutdown();
}

int GameApp::runSaveTool(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged during the call. The
    // closing null follows the form of main's argv and is not counted in the size.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The hl:: picks the free function; the bare name would call this method again.
    return hl::runSaveTool(int(args.size()), argv.data());
}

} // namespace hl
