/*
 * Scrolls by changing the content's anchoredPosition. bounds() measures view and content in the
 * viewport's space, and calculateOffset() turns that into the correction that closes a gap at an
 * edge. Drags, the wheel, setNormalizedPosition() and lateUpdate() all move the content through
 * setContentPosition(), which holds locked axes and notifies. lateUpdate() measures speed during a
 * drag and spends it as inertia or spring motion afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl::ui {
namespace {

// How far content follows a drag past its edge: less and less the further it goes.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never passes it: in a view of 500, a pull of 100 gives (1 - 1
    // / 1.11) * 500, about 49.5.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or crossed the target; it then ends exactly there with no speed,
    // so the spring does not swing past.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::view() const {
    if (auto* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollRect::bounds(Rect& viewBounds, Rect& contentBounds) const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    viewBounds = v ? v->rect() : Rect{};
    // Starting equal to the view makes the early returns below mean no gap and nothing to scroll.
    contentBounds = viewBounds;
    if (!v || !c) return;
    // Content corners in the viewport's space.
    Affine2 vm = v->localToScreen();
    glm::vec2 corners[4];
    c->screenCorners(corners);
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    for (auto& s : corners) {
        glm::vec2 l;
        if (!vm.inverseApply(s, l)) return;
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    glm::vec2 size = hi - lo;
    for (int a = 0; a < 2; a++) {
        // With a view of 400, content of 300 and pivot 1, the spare 100 all goes below min, so the
        // content rests against the max edge.
        float excess = viewBounds.size[a] - size[a];
        if (excess > 0) {
            lo[a] -= excess * c->pivot[a];
            hi[a] += excess * (1 - c->pivot[a]);
        }
    }
    contentBounds = {lo, hi - lo};
}

glm::vec2 ScrollRect::calculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect vb, cb;
    bounds(vb, cb);
    // delta is a move being tried, not yet made; the result is what to add to it. Content is at
    // least as large as the view here, so an axis can have a gap at one edge only.
    glm::vec2 mn = cb.min + delta, mx = cb.max() + delta;
    if (horizontal) {
        if (mn.x > vb.min.x)
            offset.x = vb.min.x - mn.x;
        else if (mx.x < vb.max().x)
            offset.x = vb.max().x - mx.x;
    }
    if (vertical) {
        if (mx.y < vb.max().y)
            offset.y = vb.max().y - mx.y;
        else if (mn.y > vb.min.y)
            offset.y = vb.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::setContentPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    // No change means no callback. Otherwise the position is stored first, so the listener gets
    // the new normalized value.
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    if (onValueChanged) onValueChanged(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() {
    Rect vb, cb;
    bounds(vb, cb);
    glm::vec2 out{0};
    for (int a = 0; a < 2; a++) {
        float range = cb.size[a] - vb.size[a];
        // With a view of 400 and content of 1000, content starting 150 below the view's min gives
        // 150 / 600 = 0.25. Content pulled past an edge gives values outside 0 to 1.
        out[a] = range <= 0 ? (vb.min[a] > cb.min[a] ? 1.0f : 0.0f) : (vb.min[a] - cb.min[a]) / range;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect vb, cb;
    bounds(vb, cb);
    glm::vec2 pos = c->anchoredPosition;
    for (int a = 0; a < 2; a++) {
        float range = cb.size[a] - vb.size[a];
        // The reverse of normalizedPosition(): 0.25 of a range of 600 puts the content's min 150
        // below the view's.
        float wantMin = vb.min[a] - std::clamp(p[a], 0.0f, 1.0f) * std::max(range, 0.0f);
        pos[a] += wantMin - cb.min[a];
    }
    setContentPosition(pos);
    // Left-over speed would carry the content away from the place just set.
    velocity_ = {0, 0};
}

void ScrollRect::onInitializePotentialDrag(PointerEvent&) { velocity_ = {0, 0}; }

void ScrollRect::onBeginDrag(PointerEvent& e) {
    RectTransform* v = view();
    if (!v || !content) return;
    // Measured in the view's space, which stays still while the content moves. If it fails,
    // dragging_ stays false and onDrag() does nothing.
    if (!screenPointToLocalPointInRectangle(*v, e.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEvent& e) {
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!dragging_ || !v || !c) return;
    glm::vec2 local;
    if (!screenPointToLocalPointInRectangle(*v, e.position, local)) return;
    // Counted from the start of the drag rather than the last event, so the rubber effect does not
    // build up and undoes itself on the way back.
    glm::vec2 pos = contentStart_ + (local - pointerStart_);
    // Past an edge, elastic content follows less and less; clamped content stops.
    glm::vec2 offset = calculateOffset(pos - c->anchoredPosition);
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect vb = v->rect();
        // offset has already pulled the content back to the edge; this lets part of it out again.
        // For an offset of -100 in a view of 500 it ends about 49.5 past.
        for (int a = 0; a < 2; a++)
            if (offset[a] != 0) pos[a] -= rubberDelta(offset[a], vb.size[a]);
    }
    setContentPosition(pos);
}

void ScrollRect::onEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c) return;
    glm::vec2 d = e.scrollDelta;
    d.x = -d.x; // wheel right moves the view right, the content left
    // A view that scrolls one way also takes the wheel's other axis when that is stronger: wheel
    // right scrolls a vertical list down.
    if (vertical && !horizontal && std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    // Wheel up shows what is above: content moves down.
    glm::vec2 pos = c->anchoredPosition + glm::vec2(d.x, -d.y) * scrollSensitivity;
    if (movementType == MovementType::Clamped) pos += calculateOffset(pos - c->anchoredPosition);
    setContentPosition(pos);
    velocity_ = {0, 0};
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Speed is a distance divided by dt below, so a frame without time is left out.
    if (dt <= 0) return;
    glm::vec2 offset = calculateOffset({0, 0});
    if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        glm::vec2 pos = c->anchoredPosition;
        for (int a = 0; a < 2; a++) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // The spring aims at the position where the edges meet; speeds under one unit a
                // second count as rest.
                pos[a] = smoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // The power of dt makes slowing independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second however many frames it took.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += calculateOffset(pos - c->anchoredPosition);
        setContentPosition(pos);
    }
    if (dragging_ && inertia) {
        glm::vec2 v = (c->anchoredPosition - prevPosition_) / dt;
        // Blends towards the newest speed, by a sixth at 60 frames a second and fully from 0.1
        // seconds up, so one uneven frame does not decide the throw.
        velocity_ += (v - velocity_) * std::min(dt * 10, 1.0f);
    }
    // Kept up to date outside drags too, so a drag's first speed covers one frame only.
    prevPosition_ = c->anchoredPosition;
}

} // namespace hl::ui
