/*
 * Runs an endless loop of two opposite moves, which `onDisable` ends together with the tween in
 * flight.
 */
#include "ui/ToAndFro.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hl {

void ToAndFro::onEnable() {
    move_.kill();
    routine_ = startRoutine(animate());
}

void ToAndFro::onDisable() {
    if (routine_) stopRoutine(routine_);
    routine_ = 0;
    move_.kill();
}

Routine ToAndFro::animate() {
    const float T = oneDirectionMoveTime;
    for (;;) {
        // The targets are absolute: a distance of 50 sways between 50 and -50, whatever x the
        // object started from.
        moveAnchoredAxis(move_, getComponent<ui::RectTransform>(), 0, distance, T);
        co_await waitForSecondsRealtime(T);
        moveAnchoredAxis(move_, getComponent<ui::RectTransform>(), 0, -distance, T);
        co_await waitForSecondsRealtime(T);
    }
}

} // namespace hl
