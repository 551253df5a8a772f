/*
 * Turns each frame's mouse and touch state into pointer events for UI objects. route() gives each
 * pointer a slot that lasts while it is pressed, then drives it through press(), move() and
 * release(), which raycast and send events to handler objects found by walking up from the hit.
 * The press target and the drag target are kept apart in the slot, so a drag can take over from a
 * press. isOver() answers from the same slots between calls to route().
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace hl::ui {

PointerRouter::Pointer* PointerRouter::find(int id) {
    for (auto& p : pointers_)
        if (p.live && p.id == id) return &p;
    return nullptr;
}

// Reuses the live slot of this id, so a held press keeps its state, else resets the first free
// one. Returns null when all kMaxPointers slots are live, and callers then skip that pointer.
PointerRouter::Pointer* PointerRouter::claim(int id) {
    if (auto* p = find(id)) return p;
    for (auto& p : pointers_)
        if (!p.live) {
            p = Pointer{};
            p.id = id;
            p.live = true;
            return &p;
        }
    return nullptr;
}

bool PointerRouter::isOver(int pointerId) const {
    for (auto& p : pointers_)
        if (p.live && p.id == pointerId) {
            // The raycast runs at most once per move: its result is stored in the mutable slot
            // until move() clears overKnown. It uses the system and scene of the last route(), so
            // both must still exist here.
            if (!p.overKnown && ui_ && scene_) {
                p.over = ui_->raycast(*scene_, p.position) != nullptr;
                p.overKnown = true;
            }
            return p.over;
        }
    return false;
}

// Drops gestures silently: no up or end-drag event is sent. With no slot live, isOver() returns
// false before touching the stored scene.
void PointerRouter::reset() {
    for (auto& p : pointers_)
        p = Pointer{};
}

PointerEvent PointerRouter::makeEvent(const Pointer& p, glm::vec2 delta, GameObject* hit) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pressed = p.press.get();
    e.raycastHit = hit;
    e.dragging = p.dragging;
    e.useDragThreshold = p.useDragThreshold;
    return e;
}

void PointerRouter::press(UiSystem& ui, Scene& scene, Pointer& p, glm::vec2 pos) {
    p.position = p.pressPosition = pos;
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.useDragThreshold = true;
    GameObject* hit = ui.raycast(scene, pos);
    p.over = hit != nullptr;
    p.overKnown = true;
    PointerEvent e = makeEvent(p, {0, 0}, hit);

    // p.press is not set yet, so e.pressed is null while onPointerDown runs.
    GameObject* down = handlerObject<IPointerDownHandler>(hit);
    send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
    // Without a press handler the click handler holds the press, so a click can still happen.
    p.press = down ? down : handlerObject<IPointerClickHandler>(hit);
    p.drag = handlerObject<IDragHandler>(hit);
    if (p.drag) {
        e.pressed = p.press.get();
        send<IInitializePotentialDragHandler>(
            p.drag.get(), [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(e); });
        // Handlers change only the event, so their choice is copied back for move() to read.
        p.useDragThreshold = e.useDragThreshold;
    }
}

void PointerRouter::move(UiSystem& ui, Scene& scene, Pointer& p, glm::vec2 pos) {
    glm::vec2 delta = pos - p.position;
    p.position = pos;
    if (!p.pressed) {
        // Hovering: nothing is sent, so the hit test waits until someone asks isOver.
        p.overKnown = false;
        return;
    }
    GameObject* hit = ui.raycast(scene, pos);
    p.over = hit != nullptr;
    p.overKnown = true;
    if (!p.drag) return;
    if (!p.dragging) {
        // The threshold is scaled to screen pixels: a dragThreshold of 10 at canvas scale 1.5
        // needs 15 pixels. Distance is measured from the press point, so slow movement adds up
        // over frames. The delta test keeps a still pointer from starting a drag when the
        // threshold is 0.
        float threshold = p.useDragThreshold ? ui.dragThreshold * ui.canvasScale() : 0.0f;
        if (glm::length(pos - p.pressPosition) < threshold || delta == glm::vec2(0)) return;
        PointerEvent e = makeEvent(p, delta, hit);
        send<IBeginDragHandler>(p.drag.get(), [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
        p.dragging = true;
        // The drag takes the pointer from a different press target: no click for it.
        if (p.press.get() != p.drag.get()) {
            PointerEvent up = makeEvent(p, delta, hit);
            send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.onPointerUp(up); });
            p.press = nullptr;
            p.eligibleForClick = false;
        }
    }
    if (delta != glm::vec2(0)) {
        PointerEvent e = makeEvent(p, delta, hit);
        send<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.onDrag(e); });
    }
}

void PointerRouter::release(UiSystem& ui, Scene& scene, Pointer& p, glm::vec2 pos, bool canceled) {
    if (!p.pressed) return;
    // Delivers the last movement first; this may itself start a drag and so rule out the click.
    move(ui, scene, p, pos);
    GameObject* hit = ui.raycast(scene, pos);
    PointerEvent e = makeEvent(p, {0, 0}, hit);
    GameObject* pressed = p.press.get();
    // The order is up, click, end drag. A cancelled release skips only the click, so handlers can
    // still leave their pressed or dragging state.
    send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    if (!canceled && p.eligibleForClick && pressed && handlerObject<IPointerClickHandler>(hit) == pressed)
        send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.onPointerClick(e); });
    if (p.dragging) send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.onEndDrag(e); });
    p.pressed = false;
    p.dragging = false;
    p.press = nullptr;
    p.drag = nullptr;
}

void PointerRouter::route(UiSystem& ui, Scene& scene) {
    ui_ = &ui;
    scene_ = &scene;
    // A pressed pointer keeps its slot across frames; the others are freed for claim().
    for (auto& p : pointers_)
        p.live = p.live && p.pressed; // idle pointers are rebuilt below

    // The mouse, unless it stands in for finger 0.
    if (!Input::mouseAsTouch()) {
        Pointer* m = claim(PointerEvent::kMouse);
        if (m) {
            glm::vec2 pos = Input::mousePosition();
            if (Input::getMouseButtonDown(0) && !m->pressed)
                press(ui, scene, *m, pos);
            else
                move(ui, scene, *m, pos);
            // Also releases when the button is no longer held but no up edge was seen. Down and up
            // within one frame run press() and then release(), so a quick click still counts.
            if (Input::getMouseButtonUp(0) || (m->pressed && !Input::getMouseButton(0)))
                release(ui, scene, *m, pos, false);
            glm::vec2 scroll = Input::mouseScrollDelta();
            if (scroll != glm::vec2(0)) {
                GameObject* hit = ui.raycast(scene, pos);
                PointerEvent e = makeEvent(*m, {0, 0}, hit);
                e.scrollDelta = scroll;
                send<IScrollHandler>(handlerObject<IScrollHandler>(hit),
                                     [&](IScrollHandler& h) { h.onScroll(e); });
            }
        }
    }

    // Fingers.
    for (const Touch& t : Input::touches()) {
        Pointer* p = claim(t.fingerId);
        if (!p) continue;
        // A finger first seen after its Began phase is pressed too. A new Began on a finger still
        // pressed cancels the old gesture at its last position first.
        if (t.phase == TouchPhase::Began || !p->pressed) {
            if (p->pressed) release(ui, scene, *p, p->position, true);
            press(ui, scene, *p, t.position);
        } else {
            move(ui, scene, *p, t.position);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            release(ui, scene, *p, t.position, t.phase == TouchPhase::Canceled);
            p->live = true; // keep answering isOver for the frame of the release
        }
    }

    // A pressed finger that vanished without an end is cancelled.
    for (auto& p : pointers_) {
        // The mouse is never listed among the touches, so this check would cancel its press.
        if (!p.live || p.id == PointerEvent::kMouse) continue;
        bool present = false;
        for (const Touch& t : Input::touches())
            present = present || t.fingerId == p.id;
        if (!present) {
            if (p.pressed) release(ui, scene, p, p.position, true);
            p.live = false;
        }
    }
}

} // namespace hl::ui
