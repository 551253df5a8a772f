/*
 * Gathers what a run starts from and what is fed to it into one recording in memory, and writes
 * that to a file. begin stores the settings and data files and subscribes to Input; after that,
 * input arrives through onInput, and commands and frame times by direct calls. All three end in
 * add, which stamps them with the frame last given to setFrame, so that call has to come first in
 * a frame.
 */
#include "app/RunRecorder.h"

#include "app/BuildVersion.h"
#include "app/CommandLine.h"
#include "ride/GhostRider.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

#include <cstdio>

namespace hl {

// The null at the end stops the loop in begin, so new names go before it.
const char* const RunRecorder::kDataFiles[] = {"MySaveData.dat", "MySaveData.dat.bak", "prefs.json",
                                               "prefs.json.bak", "remote-config.json", GhostRider::kFileName, nullptr};

RunRecorder::RunRecorder(std::string path) : path_(std::move(path)) { rec_.events.reserve(1u << 16); }

// Input holds a pointer to this object, which must be withdrawn even when finish was not called.
RunRecorder::~RunRecorder() { Input::setListener(nullptr); }

void RunRecorder::begin(const CommandLine& cl, uint32_t seed, const std::string& platform) {
    rec_.version = buildVersion();
    rec_.platform = platform;
    rec_.seed = seed;
    auto set = [&](const char* name, std::string value) { rec_.settings.emplace_back(name, std::move(value)); };
    set("size", std::to_string(cl.width) + "x" + std::to_string(cl.height));
    std::string disabled;
    // Builds a comma-separated list in this fixed order: with traffic and enemies off it is
    // "traffic,enemies".
    for (auto [on, name] : {std::pair{cl.disableTraffic, "traffic"}, {cl.disableSpawners, "spawners"},
                            {cl.disableEnemies, "enemies"}})
        if (on) disabled += (disabled.empty() ? "" : ",") + std::string(name);
    if (!disabled.empty()) set("disable", disabled);
    if (cl.level) set("level", std::to_string(*cl.level));
    // The level configuration the run was given: a fetched one cannot be fetched again the same, a
    // file's text travels inside the recording so a replay reads no path the recording names.
    if (cl.remoteConfig.rfind("https://", 0) == 0) {
        set("remote-config-url", cl.remoteConfig);
    } else if (!cl.remoteConfig.empty()) {
        std::string text, error;
        if (readFileLimited(cl.remoteConfig, InputRecording::kMaxFileBytes, text, error) == ReadStatus::Ok)
            set("remote-config-text", text);
        else
            Log::warning("record: the level configuration %s is left out: %s", cl.remoteConfig.c_str(), error.c_str());
    }
    if (!cl.date.empty()) set("date", cl.date);
    // Read after startUp has applied --date, so the stored clock includes that override.
    const LocalDateTime now = Application::localNow();
    char clock[32];
    std::snprintf(clock, sizeof clock, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    set("clock", clock);
    if (!cl.ads.empty()) {
        std::string text, error;
        if (readFileLimited(cl.ads, InputRecording::kMaxFileBytes, text, error) == ReadStatus::Ok) set("ads", text);
    }
    // The data files as they are before the run reads them; a missing one stays missing.
    for (const char* const* name = kDataFiles; *name; ++name) {
        std::string bytes, error;
        ReadStatus st = readFileLimited(Application::persistentDataPath() / *name, InputRecording::kMaxFileBytes, bytes, error);
        if (st == ReadStatus::Ok) rec_.files.emplace_back(*name, std::move(bytes));
        else if (st == ReadStatus::Failed) Log::warning("record: %s is left out: %s", *name, error.c_str());
    }
    Input::setListener(this);
    // The first write happens at once, so a run that ends early still leaves a file with its
    // starting state.
    write();
}

bool RunRecorder::recordsCommand(std::string_view c) {
    for (const char* fed : {"key", "mouse", "touch", "tilt", "click", "drag", "quit", "log", "dump", "screenshot"})
        if (c == fed) return false;
    return true;
}

void RunRecorder::add(InputEvent e) {
    if (full_) return;
    // The limit is 4 << 20, or 4,194,304 events. full_ makes the error appear once, and later
    // events are dropped.
    if (rec_.events.size() >= kMaxEvents) {
        full_ = true;
        Log::error("record %s: %zu events recorded, the most a recording holds; the rest of the run is not recorded",
                   path_.c_str(), kMaxEvents);
        return;
    }
    e.frame = frame_;
    rec_.events.push_back(e);
}

void RunRecorder::onInput(const InputEvent& event, std::string_view name) {
    InputEvent e = event;
    if (event.kind == InputEvent::Kind::Key || event.kind == InputEvent::Kind::ControllerAxis ||
        event.kind == InputEvent::Kind::ControllerButton) {
        // These three kinds refer to their key or control by an index into the name table.
        // kMaxNames as the result means the name could not be stored, and the event is dropped.
        e.name = rec_.nameIndex(name);
        if (e.name == InputRecording::kMaxNames) return;
    }
    add(e);
}

void RunRecorder::recordCommand(const std::string& line) {
    InputEvent e;
    e.kind = InputEvent::Kind::Command;
    e.name = rec_.nameIndex(line);
    if (e.name == InputRecording::kMaxNames) {
        Log::error("record %s: the command '%s' is not recorded (too long, or too many different ones)", path_.c_str(),
                   line.c_str());
        return;
    }
    add(e);
}

void RunRecorder::recordFrameTime(float seconds) {
    // Only changes are stored: a run at a steady 1/60 s has a single event. lastFrameTime_ starts
    // at -1, so the first frame's time is recorded.
    if (seconds == lastFrameTime_) return;
    lastFrameTime_ = seconds;
    InputEvent e;
    e.kind = InputEvent::Kind::FrameTime;
    e.x = seconds;
    add(e);
}

void RunRecorder::afterFrame(uint32_t framesRun) {
    rec_.endFrame = framesRun;
    // Writes after frames 600, 1200 and so on, about every ten seconds at 60 frames a second.
    if (framesRun - lastWrite_ < kWriteEveryFrames) return;
    lastWrite_ = framesRun;
    write();
}

bool RunRecorder::finish(uint32_t framesRun) {
    // Stops listening first, so no input is added after the last frame is set.
    Input::setListener(nullptr);
    rec_.endFrame = framesRun;
    return write();
}

bool RunRecorder::write() {
    std::string error;
    // Encodes the whole recording each time. afterFrame ignores a failure, and the next write
    // tries again with everything so far; finish passes it on to the exit status.
    if (writeFileAtomic(path_, rec_.encode(), &error)) return true;
    Log::error("record %s: %s", path_.c_str(), error.c_str());
    return false;
}

} // namespace hl
