/*
 * Turns a pointer's press, drag and release into a vector no longer than 1 and moves the stick's
 * images to match. A press saves the background's position, shifts it sideways and then counts as
 * the first drag. Release zeroes the vector and restores that saved position, so it relies on a
 * press having come first.
 */
#include "ride/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hl {

namespace {
ui::RectTransform* rect_of(const Ref<ui::Image>& image) {
    return image ? image->getComponent<ui::RectTransform>() : nullptr;
}
} // namespace

bool VirtualJoystick::localPoint(glm::vec2 screenPosition, glm::vec2& p, glm::vec2& size) const {
    ui::RectTransform* bg = rect_of(ImgBg);
    if (!bg) return false;
    size = bg->rect().size;
    if (size.x <= 0 || size.y <= 0) return false;
    return ui::screenPointToLocalPointInRectangle(*bg, screenPosition, p);
}

void VirtualJoystick::pointerPressed(glm::vec2 screenPosition) {
    ui::RectTransform* bg = rect_of(ImgBg);
    if (!bg) return;
    defaultAnchoredPosition = bg->anchoredPosition;
    glm::vec2 p, size;
    // The stick comes to the thumb sideways.
    if (localPoint(screenPosition, p, size)) bg->anchoredPosition.x += (p.x / size.x) * kPressShift;
    pointerDragged(screenPosition);
}

void VirtualJoystick::pointerDragged(glm::vec2 screenPosition) {
    isPressed = true;
    glm::vec2 p, size;
    if (!localPoint(screenPosition, p, size)) return;
    // Half the background's size is full deflection. On a 200 wide background, p.x = 50 gives 0.5
    // and puts the knob at 50; p.x = 150 gives 1.5, which is cut to 1 and stops the knob at 100.
    glm::vec2 input{2 * p.x / size.x, 2 * p.y / size.y};
    if (glm::length(input) > 1) input = glm::normalize(input);
    // Freezing comes after the length limit, so a pull of (3, 4) with x frozen reads 0.8, not 1.
    if (freezeX) input.x = 0;
    if (freezeY) input.y = 0;
    _inputVector = input;
    if (ui::RectTransform* knob = rect_of(ImgJoystick))
        knob->anchoredPosition = {input.x * size.x / 2, input.y * size.y / 2};
}

void VirtualJoystick::pointerReleased() {
    isPressed = false;
    _inputVector = glm::vec2(0);
    if (ui::RectTransform* knob = rect_of(ImgJoystick)) knob->anchoredPosition = glm::vec2(0);
    if (ui::RectTransform* bg = rect_of(ImgBg)) bg->anchoredPosition = defaultAnchoredPosition;
}

void VirtualJoystick::resetJoystick() {
    isPressed = false;
    _inputVector = glm::vec2(0);
}

} // namespace hl
