/*
 * Rocks the object by tweening to the negated target once per `durationPerRotation`, until
 * `onDisable` stops both the routine and the tween.
 */
#include "ui/TiltAnimation.h"

#include "engine/core/Transform.h"

namespace hl {

void TiltAnimation::onEnable() {
    swing_.kill();
    targetRotation = rotateVector;
    routine_ = startRoutine(animate());
}

void TiltAnimation::onDisable() {
    if (routine_) stopRoutine(routine_);
    routine_ = 0;
    swing_.kill();
}

Routine TiltAnimation::animate() {
    for (;;) {
        swing_.kill();
        // From (0, 0, -10) the first swing goes to +10, the next to -10.
        swing_ = Tweens::rotateLocal(transform(), -targetRotation, durationPerRotation).setUnscaled();
        targetRotation = -targetRotation;
        co_await waitForSecondsRealtime(durationPerRotation);
    }
}

} // namespace hl
