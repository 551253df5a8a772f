/*
 * Turns anchors, pivot and offsets into rectangles and screen placements. rect() and
 * localToScreen() climb the parents on each call, ending at a root canvas or where the parent has
 * no RectTransform; placeIn() and syncTransformIn() do one level from a parent rect the caller
 * already has. A root canvas ignores its own anchors and sizeDelta and takes its size and scale
 * from the Canvas. canvases() caches which canvas applies, since the climb asks at each level.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace hl::ui {

void RectTransform::stretchToParent(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::setSize(glm::vec2 size) {
    Rect p = parentLocalRect();
    // Solves the size formula of rect() for sizeDelta: in a parent 1000 wide with anchors 0 to
    // 0.5, a width of 300 gives 300 - 500 = -200. With the anchors apart, a later resize of the
    // parent changes this size again.
    sizeDelta = size - (anchorMax - anchorMin) * p.size;
}

Rect RectTransform::parentLocalRect() const {
    if (auto* p = parentRect()) return p->rect();
    return referenceRect();
}

Rect RectTransform::rect() const {
    if (auto* c = rootCanvas()) {
        glm::vec2 s = c->size();
        return {-s * pivot, s};
    }
    Rect p = parentLocalRect();
    glm::vec2 size = (anchorMax - anchorMin) * p.size + sizeDelta;
    return {-pivot * size, size};
}

glm::vec2 RectTransform::pivotInParent() const {
    Rect p = parentLocalRect();
    // Anchors count from the parent's min corner, not its pivot: a parent 200 wide with pivot 0.5
    // starts at -100, so anchors 0.25 and 0.75 land at -50 and 50.
    glm::vec2 a0 = p.min + anchorMin * p.size;
    glm::vec2 a1 = p.min + anchorMax * p.size;
    return a0 + (a1 - a0) * pivot + anchoredPosition;
}

void RectTransform::placeIn(const Rect& p, Rect& rectOut, glm::vec2& pivotOut) const {
    glm::vec2 size = (anchorMax - anchorMin) * p.size + sizeDelta;
    rectOut = {-pivot * size, size};
    glm::vec2 a0 = p.min + anchorMin * p.size;
    glm::vec2 a1 = p.min + anchorMax * p.size;
    pivotOut = a0 + (a1 - a0) * pivot + anchoredPosition;
}

Affine2 RectTransform::localPlacement(glm::vec2 pivotPos) const {
    glm::mat3 r = glm::mat3_cast(transform().localRotation());
    glm::vec3 s = transform().localScale();
    // Only the x and y parts of the rotated axes are kept, so a turn about x or y shows as a
    // narrower rect.
    return {glm::vec2(r[0]) * s.x, glm::vec2(r[1]) * s.y, pivotPos};
}

Affine2 RectTransform::localToScreen() const {
    if (auto* c = rootCanvas()) {
        float s = c->scaleFactor();
        glm::vec2 origin = c->screenSize() * pivot;
        return {{s, 0}, {0, s}, origin};
    }
    Affine2 parent;
    if (auto* p = parentRect()) parent = p->localToScreen();
    return parent * localPlacement(pivotInParent());
}

void RectTransform::screenCorners(glm::vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = localToScreen();
    out[0] = m.apply(r.min);
    out[1] = m.apply({r.max().x, r.min.y});
    out[2] = m.apply(r.max());
    out[3] = m.apply({r.min.x, r.max().y});
}

Rect RectTransform::screenRect() const {
    glm::vec2 c[4];
    screenCorners(c);
    // Rotation or negative scale can put any corner at an extreme, so all four are compared.
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return {lo, hi - lo};
}

glm::vec2 RectTransform::screenCenter() const { return localToScreen().apply(rect().center()); }

const RectTransform::CanvasCache& RectTransform::canvases() const {
    const uint64_t epoch = Canvas::presenceEpoch() + Component::destructionEpoch();
    const uint32_t hierarchy = transform().hierarchyVersion();
    CanvasCache& k = canvasCache_;
    // A new or copied cache holds kInvalid as its epoch, which forces the first lookup.
    if (k.epoch == epoch && k.hierarchy == hierarchy) return k;
    Canvas* own = getComponent<Canvas>();
    Canvas* top = own;
    bool above = false;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) {
            // The climb goes on past the first canvas found, so the topmost one is kept.
            top = c;
            above = true;
        }
    // A canvas inside another canvas's tree is laid out like any other rect.
    k.root = above ? nullptr : own;
    k.top = top;
    k.epoch = epoch;
    k.hierarchy = hierarchy;
    return k;
}

Canvas* RectTransform::rootCanvas() const { return canvases().root; }

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    // Looks one level up only: a plain object between two rects cuts the lower one off, and it is
    // then placed in referenceRect().
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return canvases().top; }

void RectTransform::syncTransform() { syncTransformIn(rootCanvas() ? Rect{} : parentLocalRect()); }

Rect RectTransform::syncTransformIn(const Rect& parentRect) {
    glm::vec3 want;
    Rect r;
    if (auto* c = rootCanvas()) {
        glm::vec2 o = c->screenSize() * pivot;
        want = {o.x, o.y, 0};
        float s = c->scaleFactor();
        if (transform().localScale() != glm::vec3(s, s, 1)) transform().setLocalScale({s, s, 1});
        glm::vec2 size = c->size();
        r = {-size * pivot, size};
    } else {
        glm::vec2 p;
        placeIn(parentRect, r, p);
        // Layout owns x and y only; the z set on the Transform is kept, while a root canvas is put
        // at z 0.
        want = {p.x, p.y, transform().localPosition().z};
    }
    if (transform().localPosition() != want) transform().setLocalPosition(want);
    return r;
}

bool screenPointToLocalPointInRectangle(const RectTransform& rt, glm::vec2 screenPoint, glm::vec2& localOut) {
    return rt.localToScreen().inverseApply(screenPoint, localOut);
}

bool rectangleContainsScreenPoint(const RectTransform& rt, glm::vec2 screenPoint) {
    glm::vec2 local;
    return screenPointToLocalPointInRectangle(rt, screenPoint, local) && rt.rect().contains(local);
}

RectTransform& createUiObject(Scene& scene, const std::string& name, Transform* parent) {
    GameObject& go = scene.createObject(name, parent);
    return go.addComponent<RectTransform>();
}

} // namespace hl::ui
