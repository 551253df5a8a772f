/*
 * Turns pointer events into a pressed state, a tint and clicks. The down and up handlers only
 * change pressed_; applyTint() later turns that state into a colour and, for images, a sprite
 * swap. Pointer clicks and direct calls meet in press(), which plays the one sound shared by all
 * buttons before running onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace hl::ui {
namespace {
std::function<void()>& clickSound() {
    static std::function<void()> f;
    return f;
}
} // namespace

void detail::playClickSound() {
    if (clickSound()) clickSound()();
}

void Selectable::onPointerDown(PointerEvent&) {
    if (interactable) pressed_ = true;
}
void Selectable::onPointerUp(PointerEvent&) { pressed_ = false; }

void Selectable::applyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) {
        g = getComponent<Graphic>();
        if (!g) return;
        targetGraphic.reset(g);
    }
    g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
    if (disabledSprite.empty()) return;
    auto* image = dynamic_cast<Image*>(g);
    if (!image) return;
    // The normal sprite is saved only on the change to disabled. Later calls find disabledSprite
    // already showing and leave the saved one alone.
    if (!interactable && image->sprite != disabledSprite) {
        enabledSprite_ = image->sprite;
        image->sprite = disabledSprite;
    } else if (interactable && image->sprite == disabledSprite && !enabledSprite_.empty()) {
        image->sprite = enabledSprite_;
    }
}

void Button::setClickSound(std::function<void()> play) { clickSound() = std::move(play); }

void Button::onPointerClick(PointerEvent&) { press(); }

void Button::press() {
    if (!interactable || !isActiveAndEnabled()) return;
    detail::playClickSound();
    if (onClick) onClick();
}

} // namespace hl::ui
