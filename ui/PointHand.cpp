/*
 * Moves a hand image beside a target by projecting the target's world position to the screen and
 * then into the canvas rectangle. Each step that fails returns early and leaves the last position
 * in place.
 */
#include "ui/PointHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ride/Player.h"

namespace hl {

void PointHand::update() {
    // Retried every frame while empty, so objects created later are still found.
    if (!camera) camera.reset(Camera::main());
    if (!player) player.reset(scene().findObjectOfType<Player>());
    if (!rectTransform) rectTransform.reset(getComponent<ui::RectTransform>());
    if (!rectCamera && rectTransform)
        if (ui::Canvas* c = rectTransform->canvas()) rectCamera.reset(c->getComponent<ui::RectTransform>());
    GameObject* target = Target.get();
    if (!target || !camera || !player || !rectTransform || !rectCamera) return;

    const glm::vec3 at = target->transform().position();
    const float ahead = at.z - player->transform().position().z;
    // With the default range of 100, a target 99 ahead is followed, while one at 100, at 10 or
    // already passed (negative) is not.
    if (ahead >= collectibleRange || ahead <= kNearest) return;
    screenPosition = camera->worldToScreenPoint(at);
    if (screenPosition.z <= 0) return; // behind the camera the point is meaningless
    glm::vec2 local;
    if (!ui::screenPointToLocalPointInRectangle(*rectCamera, {screenPosition.x, screenPosition.y}, local)) return;
    rectTransform->anchoredPosition = {local.x - kLeftOfTarget, local.y};
    if (spriteRect) spriteRect->transform().setLocalScale({1, 1, 1});
}

} // namespace hl
