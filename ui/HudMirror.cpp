/*
 * Mirrors a HUD element left to right for left-handed players. awake stores the authored layout
 * once, and apply writes either that layout or its mirror image, so apply has no effect before
 * awake has run.
 */
#include "ui/HudMirror.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "services/Settings.h"

namespace hl {

void GameScreenUIElement::awake() {
    auto* r = getComponent<ui::RectTransform>();
    if (!r) return;
    defaultAnchoredPosition = r->anchoredPosition;
    defaultAnchorMax = r->anchorMax;
    defaultAnchorMin = r->anchorMin;
    defaultPivot = r->pivot;
    defaultScale = transform().localScale();
    remembered_ = true;
}

// Works from the stored defaults, not from the current layout, so calling it repeatedly or
// switching back and forth does not add up.
void GameScreenUIElement::apply() {
    auto* r = getComponent<ui::RectTransform>();
    if (!r || !remembered_) return;
    if (Settings::leftHanded()) {
        // A min/max pair swaps so that min stays the smaller after mirroring.
        r->anchorMin = {mirrored(defaultAnchorMax.x), defaultAnchorMin.y};
        r->anchorMax = {mirrored(defaultAnchorMin.x), defaultAnchorMax.y};
        r->pivot = {mirrored(defaultPivot.x), defaultPivot.y};
        r->anchoredPosition = {-defaultAnchoredPosition.x, defaultAnchoredPosition.y};
        // A negative x scale flips the picture itself; elements without flipSprite only change
        // place.
        if (flipSprite) transform().setLocalScale({-defaultScale.x, defaultScale.y, defaultScale.z});
    } else {
        r->anchorMin = defaultAnchorMin;
        r->anchorMax = defaultAnchorMax;
        r->pivot = defaultPivot;
        r->anchoredPosition = defaultAnchoredPosition;
        if (flipSprite) transform().setLocalScale(defaultScale);
    }
}

} // namespace hl
