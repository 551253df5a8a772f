#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace hl {

// Turns SDL events into Input feed calls: keys by name, the mouse (y flipped to a bottom-left
// origin), fingers, game controllers with hot-plug and the accelerometer where there is one.
// With Input::mouseAsTouch() the left mouse button drives finger 0 instead of the mouse button.
//
// The app calls, per frame: Input::beginFrame(); then handleEvent() for each polled event; then
// update().
class SdlInputSource {
public:
    // Opens the controllers and the accelerometer already present (initialises SDL's controller and
    // sensor subsystems if the app has not).
    explicit SdlInputSource(SDL_Window* window);
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Returns true when the event was an input event.
    bool handleEvent(const SDL_Event& e);
    // Reads polled devices (the accelerometer).
    void update();

    bool hasAccelerometer() const { return sensor_ != nullptr; }

private:
    void windowPixels(float& scaleX, float& scaleY, int& heightPx) const;
    void openController(int deviceIndex);
    void closeController(int32_t instanceId);
    int fingerSlot(int64_t sdlFinger, bool create);

    SDL_Window* window_;
    static constexpr int kMaxControllers = 4;
    SDL_GameController* controllers_[kMaxControllers] = {};
    SDL_Sensor* sensor_ = nullptr;
    static constexpr int kMaxFingers = 10;
    int64_t fingers_[kMaxFingers] = {}; // SDL finger id per slot
    bool fingerUsed_[kMaxFingers] = {};
    bool mouseTouchDown_ = false;
};

} // namespace hl
