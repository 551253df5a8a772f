#include "ui/TranslateTween.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hl {

void TranslateTween::onEnable() {
    move_.kill();
    if (auto* r = getComponent<ui::RectTransform>()) defaultAnchorPosition = r->anchoredPosition;
    routine_ = startRoutine(translateY());
}

// Back to its place: a bob cut short must not become the place it bobs around next time.
void TranslateTween::onDisable() {
    if (routine_) stopRoutine(routine_);
    routine_ = 0;
    move_.kill();
    if (auto* r = getComponent<ui::RectTransform>()) r->anchoredPosition = defaultAnchorPosition;
}

Routine TranslateTween::translateY() {
    const float T = oneDirectionMoveTime;
    const float y = defaultAnchorPosition.y;
    for (;;) {
        moveAnchoredAxis(move_, getComponent<ui::RectTransform>(), 1, y + kBob, T);
        co_await waitForSecondsRealtime(T);
        moveAnchoredAxis(move_, getComponent<ui::RectTransform>(), 1, y - kBob, T);
        co_await waitForSecondsRealtime(T);
    }
}

} // namespace hl
