#pragma once
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

#include <string>

namespace hl {

struct CommandLine;

// --record FILE: what the run starts from (seed, build, platform, the options and data files that
// steer it) and every input with its frame. The file is replaced whole, atomically, at exit and
// every few seconds of play, so a crash loses at most the last few seconds.
class RunRecorder : public InputListener {
public:
    static constexpr uint32_t kWriteEveryFrames = 600;
    static constexpr size_t kMaxEvents = 4u << 20; // about 64 MiB written; recording stops there
    // The data folder's files a run reads at start-up; a replay starts from copies of them.
    static const char* const kDataFiles[];

    explicit RunRecorder(std::string path);
    ~RunRecorder() override;

    // Takes what the run starts from; call once the data folder is known, before anything reads it.
    void begin(const CommandLine& cl, uint32_t seed, const std::string& platform);

    // Frames run so far: the frame the next events belong to.
    void setFrame(uint32_t frame) { frame_ = frame; }
    void onInput(const InputEvent& event, std::string_view name) override;
    // A script line that is not an input feed (spawn, damage, timescale ...).
    void recordCommand(const std::string& line);
    void recordFrameTime(float seconds);
    void afterFrame(uint32_t framesRun);
    bool finish(uint32_t framesRun);

    // The script commands a replay runs again: those that feed input are heard as input, and
    // those that only write files or end the run are the replay's own business.
    static bool recordsCommand(std::string_view command);
    const InputRecording& recording() const { return rec_; }

private:
    void add(InputEvent e);
    bool write();

    std::string path_;
    InputRecording rec_;
    uint32_t frame_ = 0;
    uint32_t lastWrite_ = 0;
    float lastFrameTime_ = -1;
    bool full_ = false;
};

} // namespace hl
