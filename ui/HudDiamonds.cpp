/*
 * Sends pooled icons from the player's screen position to their parent's pivot. HudDiamondFlight
 * picks an icon, sets its start position and double scale, then activates it; the activation runs
 * DiamondCollectionAnimation::onEnable, which starts the tweens home. The icon deactivates itself
 * on arrival.
 */
#include "ui/HudDiamonds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ride/Player.h"

namespace hl {

// Tweens left from an interrupted flight are killed first, on both the rect and the object, so
// they cannot pull against the new ones.
void DiamondCollectionAnimation::onEnable() {
    auto* r = getComponent<ui::RectTransform>();
    if (!r) return;
    Tweens::killAll(r);
    Tweens::killAll(&gameObject());
    Tweens::to(r, &r->anchoredPosition, glm::vec2(0, 0), kFlight).setUnscaled();
    Tweens::scale(transform(), {1, 1, 1}, kFlight).setUnscaled();
}

void DiamondCollectionAnimation::update() {
    auto* r = getComponent<ui::RectTransform>();
    // The comparison is exact, so the icon hides only when the tween has landed on precisely (0,
    // 0).
    if (r && r->anchoredPosition == glm::vec2(0, 0)) gameObject().setActive(false);
}

void HudDiamondFlight::animateDiamondCollection() {
    if (dcaRectTransforms.empty()) return;
    if (!player) player.reset(scene().findObjectOfType<Player>());
    // dcaIndex is a public field and the list can change size, so it is brought back into range
    // before use.
    if (dcaIndex >= int(dcaRectTransforms.size())) dcaIndex = 0;
    ui::RectTransform* icon = dcaRectTransforms[size_t(dcaIndex)].get();
    // Advanced before the null check, so an empty slot costs one flight but does not block the
    // ones after it.
    dcaIndex = (dcaIndex + 1) % int(dcaRectTransforms.size());
    if (!icon) return;
    glm::vec2 local{0, -300}; // without a camera the icon rises from below the counter
    const Camera* cam = Camera::main();
    Transform* parent = icon->transform().parent();
    auto* home = parent ? parent->gameObject().getComponent<ui::RectTransform>() : nullptr;
    if (cam && player && home) {
        const glm::vec3 at = player->transform().position() + glm::vec3(0, 0, 0.5f);
        const glm::vec3 screen = cam->worldToScreenPoint(at);
        glm::vec2 p;
        // A point behind the camera (z of 0 or less) has no usable screen position, so the default
        // start stays.
        if (screen.z > 0 && ui::screenPointToLocalPointInRectangle(*home, {screen.x, screen.y}, p)) local = p;
    }
    if (home) icon->anchorMin = icon->anchorMax = home->pivot; // so the local point is the offset
    icon->anchoredPosition = local;
    icon->transform().setLocalScale({2, 2, 1});
    // A reused icon starts its flight again.
    if (icon->gameObject().activeSelf()) icon->gameObject().setActive(false);
    // Must come after the position and scale are set, since onEnable launches the tweens from
    // here.
    icon->gameObject().setActive(true);
}

} // namespace hl
