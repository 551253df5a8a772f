#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <string>

namespace hl::ui {

// Something the pointer can press: shows normal, pressed and disabled tints on its target graphic
// (the Graphic on its own object unless another is set).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 0.5f};
    // When set and the target is an Image, its sprite while disabled: a tint cannot make a
    // coloured gradient read as grey.
    std::string disabledSprite;
    Ref<Graphic> targetGraphic;

    bool isPressed() const { return pressed_; }
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onDisable() override { pressed_ = false; }
    // Puts the tint of the current state on the target; the UI calls it before drawing.
    void applyTint();

protected:
    bool pressed_ = false;

private:
    std::string enabledSprite_;
};

// A button: onClick runs when a press and its release land on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    std::function<void()> onClick;

    // Called on every click of every button (the interface's click sound).
    static void setClickSound(std::function<void()> play);
    void onPointerClick(PointerEvent& e) override;
    // What a click does, without a pointer (keyboard shortcuts, tests).
    void press();
};

namespace detail {
void playClickSound();
}

} // namespace hl::ui
