#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

// One thing that reached the game between two frames: an input feed, a command of the automation
// script that is not an input, or the real length of the frame when it changed.
struct InputEvent {
    enum class Kind : uint8_t {
        Key,                 // name, down
        MouseButton,         // value = button, down
        MouseMove,           // x, y
        Scroll,              // x, y
        Touch,               // value = finger, x, y, phase
        Acceleration,        // x, y, z
        ControllerAxis,      // name, x
        ControllerButton,    // name, down
        ControllerConnected, // down
        Command,             // name = the command line as the script wrote it
        FrameTime,           // x = real seconds of this frame and the ones after it
    };
    static constexpr int kKinds = 11;

    uint32_t frame = 0; // frames run before it arrived
    Kind kind = Kind::Key;
    bool down = false;
    uint8_t phase = 0;   // TouchPhase
    uint16_t name = 0;   // index into InputRecording::names
    int32_t value = 0;
    float x = 0, y = 0, z = 0;
};

// A run as it was played: what the game needs to play it again the same way, and every event with
// its frame. Stored compact and versioned; decode() refuses anything it would not itself write.
struct InputRecording {
    static constexpr uint32_t kFormat = 1;
    static constexpr size_t kMaxBytes = 64u << 20;       // a long session of input, far from it
    static constexpr size_t kMaxFileBytes = 1u << 20;    // one data file (the save is capped so)
    static constexpr size_t kMaxFiles = 16;
    static constexpr size_t kMaxSettings = 64;
    static constexpr size_t kMaxNames = 65535;
    static constexpr size_t kMaxNameBytes = 4096;         // a script line's length
    static constexpr uint32_t kMaxFrames = 600000000;

    std::string version;  // the build that recorded it
    std::string platform; // editor, android, ios
    uint32_t seed = 0;
    std::vector<std::pair<std::string, std::string>> settings; // option name, value
    std::vector<std::pair<std::string, std::string>> files;    // data folder file name, bytes
    std::vector<std::string> names;                             // keys, axes, buttons, commands
    std::vector<InputEvent> events;                             // in the order they arrived
    uint32_t endFrame = 0;                                      // frames the run lasted

    const std::string* setting(std::string_view name) const;
    uint16_t nameIndex(std::string_view name); // adds the name when new; kMaxNames when full

    std::string encode() const;
    // Reads `bytes` into `out`; on refusal `reason` says what is wrong and where.
    static bool decode(std::string_view bytes, InputRecording& out, std::string& reason);
};

} // namespace hl
