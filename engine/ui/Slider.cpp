/*
 * Keeps a value between two limits and shows it by moving the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the slide area in dragTo(), then passes through
 * setNormalizedValue() to setValue(), which limits, stores, redraws and notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace hl::ui {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works with the limits swapped: from 10 to 0, a value of 7.5 gives 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t, bool notify) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::setValue(float v, bool notify) {
    // std::clamp needs its low limit first, and minValue may be the larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Redrawn even when the value is the same; the callback comes last, so it sees the new value
    // and visuals.
    updateVisuals();
    if (changed && notify && onValueChanged) onValueChanged(v);
}

RectTransform* Slider::slideArea() const {
    if (auto* h = handleRect.get())
        if (auto* p = h->parentRect()) return p;
    if (auto* f = fillRect.get())
        if (auto* p = f->parentRect()) return p;
    return getComponent<RectTransform>();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (auto* f = fillRect.get()) {
        glm::vec2 mn{0, 0}, mx{1, 1};
        // A reversed slider fills from the far end: at 0.3 the fill spans 0.7 to 1.
        if (reversed())
            mn[a] = 1 - t;
        else
            mx[a] = t;
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (auto* h = handleRect.get()) {
        float at = reversed() ? 1 - t : t;
        h->anchorMin[a] = at;
        h->anchorMax[a] = at;
    }
}

void Slider::onPointerDown(PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (!interactable) return;
    // Cleared first, so a press off the handle centres the handle under the pointer.
    grabOffset_ = {0, 0};
    RectTransform* area = slideArea();
    RectTransform* h = handleRect.get();
    glm::vec2 local, handleCentre;
    // Grabbing the handle keeps its offset; pressing elsewhere jumps there.
    if (area && h && rectangleContainsScreenPoint(*h, e.position) &&
        screenPointToLocalPointInRectangle(*area, e.position, local) &&
        screenPointToLocalPointInRectangle(*area, h->screenCenter(), handleCentre))
        grabOffset_ = local - handleCentre;
    else
        dragTo(e.position);
}

void Slider::onDrag(PointerEvent& e) {
    if (interactable) dragTo(e.position);
}

void Slider::dragTo(glm::vec2 screenPoint) {
    RectTransform* area = slideArea();
    if (!area) return;
    glm::vec2 local;
    if (!screenPointToLocalPointInRectangle(*area, screenPoint, local)) return;
    Rect r = area->rect();
    int a = axis();
    if (r.size[a] <= 0) return;
    // For an area from -100, 200 wide, a pointer at 10 that grabbed the handle 10 off centre gives
    // 100 / 200 = 0.5. Points beyond the ends are limited by setNormalizedValue().
    float t = (local[a] - grabOffset_[a] - r.min[a]) / r.size[a];
    setNormalizedValue(reversed() ? 1 - t : t);
}

} // namespace hl::ui
