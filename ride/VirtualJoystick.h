#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

namespace hl {

namespace ui {
class Image;
}

// The gun's aim-and-fire stick (tagged "GunStick"): a background that jumps under the thumb on a
// press and a knob that follows the drag. The gun reads InputVector.
class VirtualJoystick : public Component,
                        public ui::IPointerDownHandler,
                        public ui::IDragHandler,
                        public ui::IPointerUpHandler {
public:
    static constexpr const char* kTag = "GunStick";
    static constexpr float kPressShift = 249; // background shift per background width of press offset

    // Authored.
    Ref<ui::Image> ImgBg;       // pointer positions are measured in its rectangle
    Ref<ui::Image> ImgJoystick; // the knob
    bool freezeX = false, freezeY = false;

    // Run state.
    glm::vec2 defaultAnchoredPosition{0};
    bool isPressed = false;

    glm::vec2 InputVector() const { return _inputVector; }

    // Pointer handlers with the pointer's screen position.
    void pointerPressed(glm::vec2 screenPosition);
    void pointerDragged(glm::vec2 screenPosition);
    void pointerReleased();
    // Stops reading without moving anything (the tutorial uses it).
    void resetJoystick();

    void onPointerDown(ui::PointerEvent& e) override { pointerPressed(e.position); }
    void onDrag(ui::PointerEvent& e) override { pointerDragged(e.position); }
    void onPointerUp(ui::PointerEvent&) override { pointerReleased(); }

private:
    bool localPoint(glm::vec2 screenPosition, glm::vec2& p, glm::vec2& size) const;
    glm::vec2 _inputVector{0};
};

} // namespace hl
