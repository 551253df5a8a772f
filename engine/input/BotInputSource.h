#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace hl {

// A program's hands on the controls. Each frame it says what it holds (keys, the pointer, the
// phone's tilt); feed() then passes the changes into Input the way a device would, after the
// devices' own events of the frame, so the game cannot tell it from a player. Keys are SDL key
// names without spaces, as the other sources feed them; the names must outlive the source (string
// literals), which keeps the frame free of allocation.
class BotInputSource {
public:
    static constexpr int kMaxKeys = 16;

    // What to hold from now on; takes effect at the next feed().
    void holdKey(const char* name, bool held);
    bool holdingKey(std::string_view name) const;
    void releaseKeys();
    // The pointer: the mouse on the desktop, finger `kFinger` where the mouse stands in for touches.
    void pointAt(glm::vec2 screen);
    void holdPointer(bool down);
    bool holdingPointer() const { return pointerWanted_; }
    // Device acceleration in g; fed only once set, so a bot that never tilts leaves the device's.
    void tilt(glm::vec3 g);
    // Lets go of everything at the next feed().
    void releaseAll();

    // Once a frame, after Input::beginFrame() and the devices.
    void feed();

    // Presses fed so far: key downs and pointer downs. A bot that only watches feeds none.
    long presses() const { return presses_; }

    static constexpr int kFinger = 9; // well above the fingers a hand on a phone uses

private:
    struct Key {
        const char* name = nullptr;
        bool wanted = false;
        bool fed = false;
    };
    Key* slot(std::string_view name, bool create);

    std::array<Key, kMaxKeys> keys_{};
    int keyCount_ = 0;
    glm::vec2 pointer_{0};
    glm::vec2 pointerFed_{-1};
    bool pointerWanted_ = false, pointerDown_ = false, pointerSet_ = false;
    glm::vec3 tilt_{0, -1, 0};
    bool tiltSet_ = false;
    long presses_ = 0;
};

} // namespace hl
