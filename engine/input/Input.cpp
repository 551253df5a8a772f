/*
 * Collects device events into one static State that the game queries during the frame.
 * beginFrame() must run before the frame's feeds, because it clears the one-frame flags and ages
 * the touches that those feeds then set. Each feed first tells the listener the raw event, then
 * updates the state, so replaying recorded events through the same feeds rebuilds the same state.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace hl {
namespace {

// A quick tap can set both down and up in one frame while held is already false again.
struct KeyState {
    std::string name;
    bool held = false;
    bool down = false; // pressed this frame
    bool up = false;   // released this frame
};

// A touch and what the next frame must do with it.
struct TouchExtra {
    glm::vec2 frameStart{0}; // position at the start of this frame, for deltaPosition
    bool endPending = false; // ended in the frame it began: reported next frame
    TouchPhase pendingPhase = TouchPhase::Ended;
};

struct ControllerValue {
    std::string name;
    float value = 0;
    bool down = false; // buttons: pressed this frame, even if already let go
};

// All input state except the listener. touches and extras must grow, shrink and reorder together,
// since one index serves both.
struct State {
    std::vector<KeyState> keys;
    bool mouseHeld[3] = {};
    bool mouseDown[3] = {};
    bool mouseUp[3] = {};
    glm::vec2 mouse{0};
    glm::vec2 scroll{0};
    std::vector<Touch> touches;
    std::vector<TouchExtra> extras; // parallel to touches
    glm::vec3 acceleration{0, -1, 0};
    std::vector<ControllerValue> axes;
    std::vector<ControllerValue> buttons;
    bool controllerConnected = false;
    bool mouseAsTouch = false;

    State() {
        // Room for ordinary use, so that frames seldom allocate; the lists still grow past it.
        keys.reserve(64);
        touches.reserve(16);
        extras.reserve(16);
        axes.reserve(8);
        buttons.reserve(24);
    }
};

InputListener* g_listener = nullptr;

// Runs before any validation or clamping, so the listener also hears events the state then
// ignores, such as a mouse button out of range.
void tell(InputEvent::Kind kind, std::string_view name = {}, bool down = false, int value = 0, glm::vec3 v = glm::vec3(0),
          TouchPhase phase = TouchPhase::Began) {
    if (!g_listener) return;
    InputEvent e;
    e.kind = kind;
    e.down = down;
    e.value = value;
    e.x = v.x, e.y = v.y, e.z = v.z;
    e.phase = uint8_t(phase);
    g_listener->onInput(e, name);
}

State& state() {
    static State s;
    return s;
}

// Null for a key that has never been fed, which the queries read as not held.
KeyState* findKey(std::string_view name) {
    for (auto& k : state().keys)
        if (k.name == name) return &k;
    return nullptr;
}

// Adds a slot at first use. The reference holds only until the next slot is added to the same
// list.
ControllerValue& controllerSlot(std::vector<ControllerValue>& list, std::string_view name) {
    for (auto& v : list)
        if (v.name == name) return v;
    list.push_back({std::string(name), 0});
    return list.back();
}

// Unlike controllerSlot() this adds nothing: a name never fed reads as 0.
float controllerValue(const std::vector<ControllerValue>& list, std::string_view name) {
    for (auto& v : list)
        if (v.name == name) return v.value;
    return 0;
}

int touchIndex(int fingerId) {
    auto& t = state().touches;
    for (size_t i = 0; i < t.size(); i++)
        if (t[i].fingerId == fingerId) return int(i);
    return -1;
}

bool validButton(int b) { return b >= 0 && b < 3; }

} // namespace

bool Input::getKey(std::string_view name) {
    auto* k = findKey(name);
    return k && k->held;
}
bool Input::getKeyDown(std::string_view name) {
    auto* k = findKey(name);
    return k && k->down;
}
bool Input::getKeyUp(std::string_view name) {
    auto* k = findKey(name);
    return k && k->up;
}

bool Input::getMouseButton(int b) { return validButton(b) && state().mouseHeld[b]; }
bool Input::getMouseButtonDown(int b) { return validButton(b) && state().mouseDown[b]; }
bool Input::getMouseButtonUp(int b) { return validButton(b) && state().mouseUp[b]; }
glm::vec2 Input::mousePosition() { return state().mouse; }
glm::vec2 Input::mouseScrollDelta() { return state().scroll; }

int Input::touchCount() { return int(state().touches.size()); }
// An index out of range gives a default touch, whose phase is Began, so callers should stay below
// touchCount(). A valid reference points into the live list, which the next feed or beginFrame()
// may change.
const Touch& Input::getTouch(int index) {
    static const Touch none{};
    auto& t = state().touches;
    if (index < 0 || index >= int(t.size())) return none;
    return t[size_t(index)];
}
const std::vector<Touch>& Input::touches() { return state().touches; }

glm::vec3 Input::acceleration() { return state().acceleration; }

float Input::controllerAxis(std::string_view axis) { return controllerValue(state().axes, axis); }
bool Input::controllerButton(std::string_view button) {
    return controllerValue(state().buttons, button) != 0;
}
bool Input::controllerButtonDown(std::string_view button) {
    // Reads the flag rather than the value, which is already 0 if the button was let go before the
    // frame.
    for (const auto& b : state().buttons)
        if (b.name == button) return b.down;
    return false;
}
bool Input::controllerConnected() { return state().controllerConnected; }

void Input::setMouseAsTouch(bool on) { state().mouseAsTouch = on; }
bool Input::mouseAsTouch() { return state().mouseAsTouch; }

// A touch that begins and ends within one frame reads Began in that frame, Ended after the next
// call and is gone after the one following.
void Input::beginFrame() {
    auto& s = state();
    for (auto& k : s.keys)
        k.down = k.up = false;
    for (int b = 0; b < 3; b++)
        s.mouseDown[b] = s.mouseUp[b] = false;
    for (auto& b : s.buttons)
        b.down = false;
    s.scroll = {0, 0};

    // Touches: drop the ones that ended last frame, report deferred ends, the rest hold still
    // until a move arrives.
    size_t w = 0;
    // Compacts in place: w never passes i, so no unread entry is overwritten, and the order of the
    // remaining touches is kept.
    for (size_t i = 0; i < s.touches.size(); i++) {
        Touch t = s.touches[i];
        TouchExtra e = s.extras[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (e.endPending) {
            t.phase = e.pendingPhase;
            e.endPending = false;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        t.deltaPosition = {0, 0};
        // Deltas of the coming frame are measured from here.
        e.frameStart = t.position;
        s.touches[w] = t;
        s.extras[w] = e;
        w++;
    }
    s.touches.resize(w);
    s.extras.resize(w);
}

void Input::feedKey(std::string_view name, bool down) {
    tell(InputEvent::Kind::Key, name, down);
    auto& s = state();
    KeyState* k = findKey(name);
    if (!k) {
        s.keys.push_back({std::string(name)});
        k = &s.keys.back();
    }
    // Only a change of held raises a flag, so a device repeating the down event of a held key
    // gives no second press. The flags are only set here, never cleared, so a press survives a
    // release in the same frame.
    if (down && !k->held) k->down = true;
    if (!down && k->held) k->up = true;
    k->held = down;
}

void Input::feedMouseButton(int button, bool down) {
    tell(InputEvent::Kind::MouseButton, {}, down, button);
    // The listener has heard the event, but the state has room for three buttons only.
    if (!validButton(button)) return;
    auto& s = state();
    if (down && !s.mouseHeld[button]) s.mouseDown[button] = true;
    if (!down && s.mouseHeld[button]) s.mouseUp[button] = true;
    s.mouseHeld[button] = down;
}

void Input::feedMouseMove(glm::vec2 position) {
    tell(InputEvent::Kind::MouseMove, {}, false, 0, {position, 0});
    state().mouse = position;
}
void Input::feedScroll(glm::vec2 delta) {
    tell(InputEvent::Kind::Scroll, {}, false, 0, {delta, 0});
    // Several scroll events in a frame add up; beginFrame() starts again from zero.
    state().scroll += delta;
}

// The stored phase is what the game sees for the whole frame, so it follows the events with some
// exceptions: Began outlasts later events of its frame, and an end may be put off to the next.
void Input::feedTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    tell(InputEvent::Kind::Touch, {}, false, fingerId, {position, 0}, phase);
    auto& s = state();
    int i = touchIndex(fingerId);
    bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (i < 0) {
        if (ending) return; // an end for a finger we never saw
        // The first event of an unknown finger starts a touch whatever its phase, so a move
        // without a start still shows up as Began.
        s.touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
        s.extras.push_back({position, false, TouchPhase::Ended});
        return;
    }
    Touch& t = s.touches[size_t(i)];
    TouchExtra& e = s.extras[size_t(i)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        // The finger came down again in the frame its last touch ended: start it afresh next
        // frame would lose this frame's end, so the new press wins.
        if (ending) return;
        t = {fingerId, position, {0, 0}, TouchPhase::Began};
        e = {position, false, TouchPhase::Ended};
        return;
    }
    t.position = position;
    // Measured from the start of the frame, not from the last event: from x 100 to 110 and then
    // 125 the delta is 25, not 15.
    t.deltaPosition = position - e.frameStart;
    if (ending) {
        if (t.phase == TouchPhase::Began) {
            e.endPending = true; // let the game see the press first
            e.pendingPhase = phase;
        } else {
            t.phase = phase;
        }
        return;
    }
    if (phase == TouchPhase::Stationary) return;
    // A start keeps its phase even if the finger moves in the same frame; only position and delta
    // show the move. An event that leaves the finger where the frame began is no move either.
    if (t.phase != TouchPhase::Began && position != e.frameStart) t.phase = TouchPhase::Moved;
}

void Input::feedAcceleration(glm::vec3 g) {
    tell(InputEvent::Kind::Acceleration, {}, false, 0, g);
    state().acceleration = g;
}
void Input::feedControllerAxis(std::string_view axis, float value) {
    tell(InputEvent::Kind::ControllerAxis, axis, false, 0, {value, 0, 0});
    // The state gets the clamped value, so 1.2 reads as 1, while the listener was told 1.2.
    controllerSlot(state().axes, axis).value = std::clamp(value, -1.0f, 1.0f);
}
void Input::feedControllerButton(std::string_view button, bool down) {
    tell(InputEvent::Kind::ControllerButton, button, down);
    ControllerValue& b = controllerSlot(state().buttons, button);
    // Repeated downs while held raise no new press, and the flag stays until beginFrame() even if
    // the button is released.
    if (down && b.value == 0) b.down = true;
    b.value = down ? 1.0f : 0.0f;
}
void Input::feedControllerConnected(bool connected) {
    tell(InputEvent::Kind::ControllerConnected, {}, connected);
    auto& s = state();
    s.controllerConnected = connected;
    // No release events can be counted on from a device that is gone, so a stick or button held at
    // that moment would otherwise stay held.
    if (!connected) {
        for (auto& a : s.axes)
            a.value = 0;
        for (auto& b : s.buttons)
            b.value = 0;
    }
}

// Also turns mouseAsTouch off. The listener lives outside State and stays set.
void Input::reset() { state() = State{}; }

void Input::setListener(InputListener* listener) { g_listener = listener; }

// Goes through the ordinary feeds, so a listener set during replay hears the replayed events as
// well.
void Input::replay(const InputEvent& e, std::string_view name) {
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::Key: feedKey(name, e.down); break;
    case K::MouseButton: feedMouseButton(e.value, e.down); break;
    case K::MouseMove: feedMouseMove({e.x, e.y}); break;
    case K::Scroll: feedScroll({e.x, e.y}); break;
    case K::Touch: feedTouch(e.value, {e.x, e.y}, TouchPhase(e.phase)); break;
    case K::Acceleration: feedAcceleration({e.x, e.y, e.z}); break;
    case K::ControllerAxis: feedControllerAxis(name, e.x); break;
    case K::ControllerButton: feedControllerButton(name, e.down); break;
    case K::ControllerConnected: feedControllerConnected(e.down); break;
    case K::Command:
    case K::FrameTime: break; // the app's, not the input layer's
    }
}

} // namespace hl
