#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace hl::ui {

class Canvas;

// The rectangle of a UI object inside its parent's rectangle. Anchors are fractions of the parent
// rect, the pivot a fraction of this rect; anchoredPosition moves the pivot from the anchor point
// and sizeDelta is the size beyond the anchors' span. Scale and rotation come from the Transform.
// Units are canvas units (reference pixels of 1920x1080); screen values are window pixels with the
// origin at the bottom-left.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    // Helpers for the common placements.
    void setAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min, anchorMax = max; }
    void stretchToParent(float inset = 0); // anchors 0..1, sizeDelta -2*inset
    void setSize(glm::vec2 size);          // the size whatever the anchors
    void setAnchoredPositionX(float x) { anchoredPosition.x = x; }
    void setAnchoredPositionY(float y) { anchoredPosition.y = y; }

    // This rect in its own space: the pivot is the origin.
    Rect rect() const;
    // Placement of the local space on the screen; computed from the parents on each call.
    Affine2 localToScreen() const;
    // Corners on the screen, counter-clockwise from the bottom-left.
    void screenCorners(glm::vec2 out[4]) const;
    // The axis-aligned screen rectangle around the corners.
    Rect screenRect() const;
    glm::vec2 screenCenter() const;

    RectTransform* parentRect() const;
    Canvas* canvas() const; // the canvas at the root of this UI tree, if any

    // One step of placement: this rect and its pivot's position inside a parent rect, and the
    // local-to-parent placement that follows (used by the UI passes to go down the tree once).
    void placeIn(const Rect& parentRect, Rect& rectOut, glm::vec2& pivotOut) const;
    Affine2 localPlacement(glm::vec2 pivotInParent) const;

    // Writes the pivot's place into the Transform's local position (what game code reads).
    void syncTransform();
    // The same given the parent's rect (what parentRect()->rect() gives, or referenceRect() with
    // no parent rect), for the layout pass that goes down the tree once; returns rect().
    Rect syncTransformIn(const Rect& parentRect);
    // The rect a UI object without a parent rect is placed in: the reference resolution, centred.
    static Rect referenceRect() { return {-glm::vec2(1920, 1080) * 0.5f, glm::vec2(1920, 1080)}; }

    // The canvas on this object when it is the root of a UI tree (no canvas above it).
    Canvas* rootCanvas() const;

private:
    Rect parentLocalRect() const;
    glm::vec2 pivotInParent() const;

    // rootCanvas() and canvas(), kept until this node or a parent changes parents, or a canvas
    // is made, freed or marked destroyed. A copy finds its own.
    struct CanvasCache {
        static constexpr uint64_t kInvalid = ~uint64_t(0);
        uint64_t epoch = kInvalid;
        uint32_t hierarchy = 0;
        Canvas* root = nullptr;
        Canvas* top = nullptr;
        CanvasCache() = default;
        CanvasCache(const CanvasCache&) {}
        CanvasCache& operator=(const CanvasCache&) {
            epoch = kInvalid;
            return *this;
        }
    };
    mutable CanvasCache canvasCache_;
    const CanvasCache& canvases() const;
};

// Screen point to a point in the rect's local space (pivot at the origin).
bool screenPointToLocalPointInRectangle(const RectTransform& rt, glm::vec2 screenPoint, glm::vec2& localOut);
bool rectangleContainsScreenPoint(const RectTransform& rt, glm::vec2 screenPoint);

// Creates a child UI object with a RectTransform (the usual way to build a UI tree in code).
RectTransform& createUiObject(Scene& scene, const std::string& name, Transform* parent);

} // namespace hl::ui
