/*
 * Turns pointer events into calls on the bike's member functions, with held pairing them so that a
 * press is released once, whether the finger lifts or the control is disabled first.
 */
#include "ride/ControlButton.h"

#include "engine/core/Scene.h"
#include "ride/Player.h"

namespace hl {

Player* ControlButton::lookUpPlayer() {
    if (!player) player.reset(scene().findObjectOfType<Player>());
    return player.get();
}

void ControlButton::onPointerDown(ui::PointerEvent&) {
    held = true;
    Player* p = lookUpPlayer();
    if (p && press) (p->*press)();
}

void ControlButton::onPointerUp(ui::PointerEvent&) {
    if (!held) return;
    held = false;
    Player* p = lookUpPlayer();
    if (p && release) (p->*release)();
}

void ControlButton::onDisable() {
    ui::PointerEvent none;
    onPointerUp(none);
}

} // namespace hl
