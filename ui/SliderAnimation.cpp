/*
 * Loops a swipe hint with one routine for the moves and a second, started anew each cycle, that
 * hides the images. `onEnable` takes the current position as the centre before the loop starts,
 * since the loop reads it only once.
 */
#include "ui/SliderAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hl {

void SliderAnimation::onEnable() {
    Tweens::killAll(this); // a slide left over from before must not fight the new one
    if (auto* r = getComponent<ui::RectTransform>()) defaultAnchorPosition = r->anchoredPosition;
    startRoutine(animateSlide());
}

void SliderAnimation::onDisable() { stopAllRoutines(); }

Routine SliderAnimation::animateSlide() {
    const float T = oneDirectionMoveTime;
    const float x = defaultAnchorPosition.x;
    for (;;) {
        // Shown at the start of the swipe, gone before its end.
        startRoutine(renderMeInvisible());
        // With T = 1 and a width of 200 the object goes to +50 in 0.5 s and to -50 in 1 s. The
        // images vanish at 1.5 s, as that slide ends, and the next cycle starts at 4.5 s.
        setImagesAlpha(1);
        moveX(x + 0.25f * size.x, 0.5f * T);
        co_await waitForSecondsRealtime(0.5f * T);
        moveX(x - 0.25f * size.x, T);
        co_await waitForSecondsRealtime(T);
        moveX(x, 0.1f);
        co_await waitForSecondsRealtime(2 * T + 1);
    }
}

Routine SliderAnimation::renderMeInvisible() {
    co_await waitForSecondsRealtime(1.5f * oneDirectionMoveTime);
    setImagesAlpha(0);
}

void SliderAnimation::setImagesAlpha(float alpha) {
    for (const Ref<ui::Image>& i : images)
        if (ui::Image* img = i.get()) img->color = {1, 1, 1, alpha};
}

void SliderAnimation::moveX(float x, float duration) {
    auto* r = getComponent<ui::RectTransform>();
    if (!r) return;
    // One move at a time may write the x.
    Tweens::killAll(this);
    Tweens::to(this, &r->anchoredPosition.x, x, duration).setUnscaled();
}

void SliderAnimation::writeDriven(Json& entry) const { putAnchoredPosition(entry); }

} // namespace hl
