#pragma once
#include <glm/glm.hpp>

namespace hl {
class GameObject;
}

namespace hl::ui {

// One pointer (the mouse, id -1, or a finger by its id) as the UI sees it while routing an event.
// Positions are screen pixels, origin bottom-left.
struct PointerEvent {
    static constexpr int kMouse = -1;
    int pointerId = kMouse;
    glm::vec2 position{0};
    glm::vec2 delta{0};               // since the previous frame
    glm::vec2 pressPosition{0};       // where the press began
    glm::vec2 scrollDelta{0};         // mouse wheel, for scroll handlers
    GameObject* pressed = nullptr;    // the object that took the press
    GameObject* raycastHit = nullptr; // the topmost raycast target under the pointer now
    bool dragging = false;
    bool useDragThreshold = true; // a handler may clear it in onInitializePotentialDrag
};

// Handlers a component implements to receive pointer events. The router walks up from the
// topmost raycast target to the first object with a handler of each kind; every active and
// enabled component of that object implementing the interface receives the event.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& e) = 0;
};
// Press and release on the same object without a drag taking over in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& e) = 0;
};
// Sent at press time to the object that would receive drags.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEvent& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEvent& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEvent& e) = 0;
};

} // namespace hl::ui
