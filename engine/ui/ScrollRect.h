#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace hl::ui {

// A scroll view: dragging moves the content inside the viewport; released, it keeps its speed and
// slows down (inertia), and content dragged past the edges springs back (elastic) or stops there
// (clamped). Runs in unscaled time so it works in a paused game.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // its own rect when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;               // fraction of speed kept after one second
    float scrollSensitivity = 30;                  // canvas units per wheel step
    std::function<void(glm::vec2)> onValueChanged; // normalized position

    glm::vec2 velocity() const { return velocity_; }
    void setVelocity(glm::vec2 v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }
    // 0..1 per axis: x 0 at the left edge, y 0 at the bottom.
    glm::vec2 normalizedPosition();
    void setNormalizedPosition(glm::vec2 p);
    void stopMovement() { velocity_ = {0, 0}; }

    void onInitializePotentialDrag(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onScroll(PointerEvent& e) override;
    void lateUpdate() override;

private:
    RectTransform* view() const;
    void bounds(Rect& viewBounds, Rect& contentBounds) const;
    glm::vec2 calculateOffset(glm::vec2 delta) const;
    void setContentPosition(glm::vec2 p);

    glm::vec2 velocity_{0};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    glm::vec2 prevPosition_{0};
};

} // namespace hl::ui
