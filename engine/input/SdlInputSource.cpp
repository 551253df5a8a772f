/*
 * Translates SDL's events and sensor readings into Input's feed calls. handleEvent() converts one
 * event at a time, taking mouse and finger positions into pixels of the letterboxed game frame,
 * and update() polls the accelerometer, which does not come through events here. Between calls the
 * object remembers the open controllers, which SDL finger holds which slot, and whether the mouse
 * is pressing as a finger. Opening and closing controllers is driven by SDL's device events, so
 * these must reach handleEvent() too.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Letterbox.h"

#include <cmath>

namespace hl {
namespace {

// "Left Shift" -> "LeftShift", into a fixed buffer so key events do not allocate.
std::string_view keyName(SDL_Keycode key, char (&buf)[64]) {
    // The result points into buf and lasts only as long as it does. Names are cut at 63
    // characters, and a key SDL has no name for gives an empty view.
    const char* raw = SDL_GetKeyName(key);
    size_t n = 0;
    for (const char* p = raw; *p && n < sizeof(buf) - 1; p++)
        if (*p != ' ') buf[n++] = *p;
    buf[n] = 0;
    return {buf, n};
}

const char* axisName(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return "LeftX";
    case SDL_CONTROLLER_AXIS_LEFTY:
        return "LeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return "RightX";
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return "RightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return "TriggerLeft";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return "TriggerRight";
    default:
        return nullptr;
    }
}

// SDL counts the middle button as 2 and the right as 3, while the game has right as 1 and middle
// as 2. Other buttons give -1 and are not fed.
int mouseButtonIndex(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
    // A failure is only logged: keys, mouse and touch do not depend on these subsystems.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0)
        Log::warning("input: controllers and sensors unavailable: %s", SDL_GetError());
    // Controllers present at start arrive as SDL_CONTROLLERDEVICEADDED events too, so only the
    // accelerometer is opened here.
    for (int i = 0; i < SDL_NumSensors(); i++) {
        // The first accelerometer that opens is kept; one that fails to open is passed over and
        // the search goes on.
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) {
                Log::info("input: accelerometer %s", SDL_SensorGetName(sensor_));
                break;
            }
        }
    }
}

// The handles belong to this object, so it has to be destroyed before SDL is shut down.
SdlInputSource::~SdlInputSource() {
    for (auto*& c : controllers_)
        if (c) {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
    if (sensor_) SDL_SensorClose(sensor_);
}

void SdlInputSource::windowPixels(float& scaleX, float& scaleY, int& heightPx) const {
    // These values stand when there is no window, giving a scale of 1 and a height of 1.
    int w = 1, h = 1, pw = 1, ph = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &pw, &ph);
        if (pw <= 0 || ph <= 0) pw = w, ph = h;
    }
    // SDL reports the mouse in window units, which on high-density screens are larger than pixels:
    // an 800x600 window with a 1600x1200 drawable gives scales of 2 and a height of 1200.
    scaleX = w > 0 ? float(pw) / float(w) : 1.0f;
    scaleY = h > 0 ? float(ph) / float(h) : 1.0f;
    heightPx = ph;
}

bool SdlInputSource::handleEvent(const SDL_Event& e) {
    float sx, sy;
    int heightPx;
    // Pixels of the game's frame, which a portrait window letterboxes.
    auto framePx = [&](glm::vec2 drawable, glm::ivec2 size) {
        // A 900x1600 drawable has a frame 506 high starting at y 547, so the point (450, 800)
        // becomes (450, 253). Points on the black bars are not clamped; they come out below 0 or
        // above the frame's height.
        const glm::ivec4 frame = letterboxFrame(size);
        return drawable - glm::vec2(float(frame.x), float(frame.y));
    };
    // Scales to pixels and flips y. In an 800x600 window with a 1600x1200 drawable, the mouse at
    // (100, 50) becomes (200, 1100).
    auto mousePx = [&](int x, int y) {
        windowPixels(sx, sy, heightPx);
        int w = 1, h = 1;
        if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
        return framePx({float(x) * sx, float(heightPx) - float(y) * sy}, {w, h});
    };
    // SDL gives fingers as fractions of the window from its top left, so they are multiplied by
    // the drawable size: (0.25, 0.25) of 1600x900 becomes (400, 675).
    auto fingerPx = [&](float nx, float ny) {
        windowPixels(sx, sy, heightPx);
        int w = 1, h = 1;
        if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
        return framePx({nx * float(w), (1.0f - ny) * float(h)}, {w, h});
    };

    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Holding a key makes SDL repeat the key-down event; only the real press is fed, but the
        // repeat still counts as handled.
        if (e.key.repeat) return true;
        char buf[64];
        Input::feedKey(keyName(e.key.keysym.sym, buf), e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true; // fingers come as finger events
        auto p = mousePx(e.motion.x, e.motion.y);
        Input::feedMouseMove(p);
        // Moves the finger only between press and release, since a mouse moving with no button
        // held touches nothing.
        if (Input::mouseAsTouch() && mouseTouchDown_) Input::feedTouch(0, p, TouchPhase::Moved);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        auto p = mousePx(e.button.x, e.button.y);
        // The position goes first, so that the press or release is fed with the pointer already
        // where it happened.
        Input::feedMouseMove(p);
        int b = mouseButtonIndex(e.button.button);
        if (Input::mouseAsTouch()) {
            // In this mode the other buttons are swallowed: they feed neither a touch nor a mouse
            // button.
            if (b == 0) {
                Input::feedTouch(0, p, down ? TouchPhase::Began : TouchPhase::Ended);
                mouseTouchDown_ = down;
            }
            return true;
        }
        if (b >= 0) Input::feedMouseButton(b, down);
        return true;
    }
    case SDL_MOUSEWHEEL:
        Input::feedScroll({float(e.wheel.x), float(e.wheel.y)});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true; // the mouse, already handled
        // Only a finger going down may claim a slot. Moves and releases of a finger that never got
        // one, such as an eleventh, return -1 and are dropped.
        int slot = fingerSlot(int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (slot < 0) return true;
        // With the mouse standing in for finger 0 the real fingers start at 1.
        int id = Input::mouseAsTouch() ? slot + 1 : slot;
        auto p = fingerPx(e.tfinger.x, e.tfinger.y);
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::feedTouch(id, p, phase);
        // Freed only after the end of the touch was fed under this id; the next new finger may
        // then reuse the slot.
        if (e.type == SDL_FINGERUP) fingerUsed_[slot] = false;
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index, but for a removed one it is an instance
        // id, so the two handlers take different numbers.
        openController(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const char* name = axisName(e.caxis.axis);
        if (!name) return true;
        // The largest raw value, 32767, becomes 1; a trigger at rest reads 0.
        float v = float(e.caxis.value) / 32767.0f;
        // Sticks read up as positive, like the screen's y.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
        Input::feedControllerAxis(name, v);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
        if (name) Input::feedControllerButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    }
    default:
        return false;
    }
}

void SdlInputSource::update() {
    if (!sensor_) return;
    SDL_SensorUpdate();
    float v[3];
    // A failed read feeds nothing for this frame. At rest, a reading of (0, 9.80665, 0) is fed as
    // (0, -1, 0).
    if (SDL_SensorGetData(sensor_, v, 3) != 0) return;
    // SDL reports the reaction to gravity in m/s^2; the game reads g pointing down the screen.
    Input::feedAcceleration(glm::vec3(-v[0], -v[1], -v[2]) / SDL_STANDARD_GRAVITY);
}

void SdlInputSource::openController(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are left alone.
    if (!SDL_IsGameController(deviceIndex)) return;
    for (auto*& c : controllers_) {
        if (c) continue;
        c = SDL_GameControllerOpen(deviceIndex);
        // The slot stays null after a failed open, so a later controller can take it.
        if (!c) {
            Log::warning("input: cannot open controller %d: %s", deviceIndex, SDL_GetError());
            return;
        }
        Log::info("input: controller connected: %s", SDL_GameControllerName(c));
        Input::feedControllerConnected(true);
        return;
    }
    Log::warning("input: more than %d controllers, ignoring %d", kMaxControllers, deviceIndex);
}

void SdlInputSource::closeController(int32_t instanceId) {
    bool any = false;
    for (auto*& c : controllers_) {
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId) {
            Log::info("input: controller disconnected: %s", SDL_GameControllerName(c));
            SDL_GameControllerClose(c);
            c = nullptr;
        }
        // Counted after the slot is cleared, so the closed controller is left out. Unplugging one
        // of two feeds nothing; only when no slot is filled does the game hear of a disconnection.
        any = any || c;
    }
    if (!any) Input::feedControllerConnected(false);
}

// Maps SDL's arbitrary finger ids to small numbers that stay the same while a finger is down. The
// used flag must be tested with the id, because a freed slot keeps its old id and an untouched one
// holds 0.
int SdlInputSource::fingerSlot(int64_t sdlFinger, bool create) {
    for (int i = 0; i < kMaxFingers; i++)
        if (fingerUsed_[i] && fingers_[i] == sdlFinger) return i;
    if (!create) return -1;
    // The lowest free slot is taken: with 0 and 1 in use, lifting finger 0 lets the next one
    // become 0 again.
    for (int i = 0; i < kMaxFingers; i++)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = sdlFinger;
            return i;
        }
    return -1;
}

} // namespace hl
