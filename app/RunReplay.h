#pragma once
#include "engine/input/InputRecording.h"

#include <filesystem>
#include <string>

namespace hl {

struct CommandLine;

// --replay FILE: plays a recording back. The run starts from the recorded seed, options and data
// files (copied into a folder of its own, so the player's save is never touched) and is fed the
// recorded input at the recorded frames with the recorded frame times.
class RunReplay {
public:
    ~RunReplay();

    // Reads and checks the file: damaged, oversized or made by another build is refused.
    bool load(const std::string& path, std::string& error);
    // Puts the recorded start into `cl` and lays out the data folder the replay plays in.
    bool prepare(CommandLine& cl, std::string& error);

    // Feeds every event of `frame` in the order it came; commands run as the script ran them.
    void feedDue(uint32_t frame);
    // The real length of the frame the last fed events set.
    float frameTime() const { return frameTime_; }
    uint32_t endFrame() const { return rec_.endFrame; }
    const InputRecording& recording() const { return rec_; }
    const std::filesystem::path& dataFolder() const { return folder_; }

private:
    std::string path_;
    InputRecording rec_;
    std::filesystem::path folder_;
    size_t next_ = 0;
    float frameTime_ = 1.0f / 60.0f;
};

} // namespace hl
