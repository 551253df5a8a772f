#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace hl::ui {

// A value between min and max set by pressing or dragging along the slide area (the handle's
// parent, else the fill's parent, else the slider's own rect). Pressing on the handle keeps the
// grab point, so the value does not jump.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;   // stretched from the start to the value
    Ref<RectTransform> handleRect; // placed at the value
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float normalizedValue() const;
    void setNormalizedValue(float t, bool notify = true);

    void onPointerDown(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onInitializePotentialDrag(PointerEvent& e) override { e.useDragThreshold = false; }
    void onEnable() override { updateVisuals(); }
    void updateVisuals();

private:
    RectTransform* slideArea() const;
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    void dragTo(glm::vec2 screenPoint);

    float value_ = 0;
    glm::vec2 grabOffset_{0};
};

} // namespace hl::ui
