/*
 * Holds an on/off state that a click or setIsOn() changes, updating the check graphic before
 * telling the listener; setting the current value does nothing.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace hl::ui {

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    showCheck();
    if (notify && onValueChanged) onValueChanged(on);
}

void Toggle::onPointerClick(PointerEvent&) {
    if (!interactable || !isActiveAndEnabled()) return;
    detail::playClickSound();
    setIsOn(!isOn_);
}

void Toggle::showCheck() {
    if (auto* g = checkGraphic.get()) g->setEnabled(isOn_);
}

} // namespace hl::ui
