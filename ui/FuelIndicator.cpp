/*
 * Keeps an arrow ahead of the bike, pointing at a fuel can, with a distance text and a label that
 * follows it on screen. Enabling starts the icon's blinking and shows the label; disabling undoes
 * both. Each update() during a running run finds the player and a can, then moves the arrow, turns
 * it, writes the distance and places the label, in that order, because the later steps use the new
 * position.
 */
#include "ui/FuelIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ride/Player.h"
#include "world/Collectible.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace hl {

namespace {
std::vector<Collectible*> g_found; // reused by every search
} // namespace

float FuelIndicator::arrowAngle(glm::vec3 from, glm::vec3 can) {
    const float dz = can.z - from.z;
    const float dx = can.x - from.x;
    // Capping the lead makes the sideways lean visible: a can 5 to the right and 40 ahead gives
    // about -18 degrees instead of -7. Straight ahead is 0.
    const float dy = dz > kLead ? kLead : dz;
    return glm::degrees(std::atan2(dy, dx)) - 90;
}

void FuelIndicator::formatDistance(float dz, char* out, int size) {
    std::snprintf(out, size_t(size), "%.0fm", dz);
}

void FuelIndicator::awake() {
    if (distanceRemaining) distanceRemaining->text.reserve(16);
    g_found.reserve(512);
}

void FuelIndicator::onEnable() {
    targetColor = kRed;
    // Drops any earlier repeat, so enabling again cannot leave two running and double the blink
    // rate.
    cancelInvoke(&FuelIndicator::changeAvatarColor);
    changeAvatarColor();
    invokeRepeating(&FuelIndicator::changeAvatarColor, kBlink, kBlink);
    if (label && !label->gameObject().activeSelf()) label->gameObject().setActive(true);
}

void FuelIndicator::onDisable() {
    cancelInvoke(&FuelIndicator::changeAvatarColor); // no blinking while put away
    if (label && label->gameObject().activeSelf()) label->gameObject().setActive(false);
}

void FuelIndicator::changeAvatarColor() {
    if (ui::Image* a = avatar.get()) {
        // An unfinished fade would write the same colour as the new one.
        Tweens::killAll(a);
        Tweens::to(a, &a->color, targetColor, kBlink);
    }
    targetColor = targetColor == kRed ? kWhite : kRed;
}

// The last fuel can of the scene when none is tracked (or the tracked one was taken), as the bike
// finds it.
bool FuelIndicator::findCan() {
    // A tracked can is kept while it is active, which spares a scene search every frame.
    if (fuelCollectible && fuelCollectible->gameObject().activeInHierarchy()) return true;
    fuelCollectible.reset();
    g_found.clear();
    scene().findObjectsOfType(g_found);
    for (Collectible* c : g_found)
        if (c->collectibleType == CollectibleType::FuelTank) fuelCollectible.reset(c);
    return bool(fuelCollectible);
}

void FuelIndicator::update() {
    if (!runRunning(RunOwner::find(run, scene()))) return;
    if (!player) player.reset(scene().findObjectOfType<Player>());
    if (!player || !findCan()) return;

    const glm::vec3 bike = player->transform().position();
    const glm::vec3 at{bike.x, kHeight, bike.z + kAhead};
    transform().setPosition(at);
    const glm::vec3 can = fuelCollectible->transform().position();
    // Measured from the arrow, not the bike: a can 46.5 ahead of the bike reads "40m".
    const float dz = can.z - at.z;
    if (GameObject* arrow = indicator.get())
        arrow->transform().setLocalEulerAngles({0, 0, arrowAngle(at, can)});
    if (ui::Text* t = distanceRemaining.get()) {
        char buf[16];
        formatDistance(dz, buf, int(sizeof buf));
        t->text.assign(buf);
    }
    placeLabel();
    // With the 6.5 lead this is under 16.5 from the bike; a can already passed gives a negative
    // distance and also ends it.
    if (dz < kNear) gameObject().setActive(false);
}

// The label rides over the arrow on the screen.
void FuelIndicator::placeLabel() {
    ui::RectTransform* l = label.get();
    const Camera* cam = Camera::main();
    ui::RectTransform* parent = l ? l->parentRect() : nullptr;
    if (!cam || !parent) return;
    const glm::vec3 screen = cam->worldToScreenPoint(transform().position());
    glm::vec2 local;
    // A point behind the camera has no usable screen position, so the label stays where it was.
    if (screen.z <= 0 || !ui::screenPointToLocalPointInRectangle(*parent, {screen.x, screen.y}, local))
        return;
    l->anchorMin = l->anchorMax = parent->pivot; // so the local point is the offset
    l->anchoredPosition = local;
}

} // namespace hl
