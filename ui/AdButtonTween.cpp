/*
 * Drives a button's attention animation from an endless routine that waits, then starts scale and
 * rotation tweens. Enabling starts the routine; disabling stops it first and only then tweens back
 * to rest, so the routine cannot replace those closing tweens. Both helpers keep one live tween
 * per property in unscaled time.
 */
#include "ui/AdButtonTween.h"

#include "engine/core/Transform.h"

namespace hl {

void AdButtonTween::onEnable() { routine_ = startRoutine(tweenButton()); }

void AdButtonTween::onDisable() {
    if (routine_) stopRoutine(routine_);
    routine_ = 0;
    scaleTo(1, kWiggleTime);
    rotateTo(0, kWiggleTime);
}

Routine AdButtonTween::tweenButton() {
    for (;;) {
        co_await waitForSecondsRealtime(delayBeforeNextTween);
        if (scaleUp) {
            scaleTo(kPulseScale, kPulseTime);
            co_await waitForSecondsRealtime(kPulseTime);
            scaleTo(1, kPulseTime); // it shrinks during the next wait
        } else {
            scaleTo(kPulseScale, kWiggleTime);
            rotateTo(kWiggleDegrees, kWiggleTime);
            co_await waitForSecondsRealtime(kWiggleTime);
            rotateTo(-kWiggleDegrees, kWiggleTime);
            co_await waitForSecondsRealtime(kWiggleTime);
            scaleTo(1, kWiggleTime);
            rotateTo(0, kWiggleTime);
        }
    }
}

void AdButtonTween::scaleTo(float s, float duration) {
    // The previous tween may still be running, for example when delayBeforeNextTween is under 0.25
    // s; two would write the same scale.
    scale_.kill();
    scale_ = Tweens::scale(transform(), glm::vec3(s), duration).setUnscaled();
}

void AdButtonTween::rotateTo(float z, float duration) {
    rotation_.kill();
    rotation_ = Tweens::rotateLocal(transform(), {0, 0, z}, duration).setUnscaled();
}

} // namespace hl
