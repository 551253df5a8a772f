#pragma once
#include "engine/input/InputRecording.h"

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Hears every feed as it arrives (a recorder). `name` is the key, axis or button the event names.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void onInput(const InputEvent& event, std::string_view name) = 0;
};

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0}; // pixels, origin bottom-left
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// The input state of one frame. Every source (SDL events, the automation script, a bot) writes
// into it through the feed functions between frames; the game reads it during the frame.
// Screen positions are in window pixels with the origin at the bottom-left.
class Input {
public:
    // Keys by SDL key name with spaces removed ("A", "Left", "LeftShift", "Space", "Escape").
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);

    // Mouse: button 0 left, 1 right, 2 middle.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseScrollDelta();

    static int touchCount();
    static const Touch& getTouch(int index);
    static const std::vector<Touch>& touches();

    // Device acceleration in g (x right, y up the screen, z out of the screen); (0,-1,0) upright.
    static glm::vec3 acceleration();

    // Game controller: axes in [-1, 1] ("LeftX", "LeftY", "RightX", "RightY", "TriggerLeft",
    // "TriggerRight"); buttons by SDL name ("a", "b", "dpleft", "dpright", "start").
    // Sticks read right and up as positive; triggers from 0 to 1.
    static float controllerAxis(std::string_view axis);
    static bool controllerButton(std::string_view button);
    // Pressed since the last frame began, even when it was let go again before the frame.
    static bool controllerButtonDown(std::string_view button);
    static bool controllerConnected();

    // When true (phone platforms tried on the desktop), mouse presses are fed as touches instead.
    static void setMouseAsTouch(bool on);
    static bool mouseAsTouch();

    // Feed side, called between frames.
    static void beginFrame(); // ages pressed/released flags and touch phases
    static void feedKey(std::string_view name, bool down);
    static void feedMouseButton(int button, bool down);
    static void feedMouseMove(glm::vec2 position);
    static void feedScroll(glm::vec2 delta);
    static void feedTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    static void feedAcceleration(glm::vec3 g);
    static void feedControllerAxis(std::string_view axis, float value);
    static void feedControllerButton(std::string_view button, bool down);
    static void feedControllerConnected(bool connected);
    static void reset();

    // Every feed from here on is told to `listener` (nullptr: no one). The listener must outlive it.
    static void setListener(InputListener* listener);
    // Feeds one recorded event as its source fed it.
    static void replay(const InputEvent& event, std::string_view name);
};

} // namespace hl
