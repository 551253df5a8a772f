/*
 * Switches two warning halos from the player's own low-fuel and low-health checks, read each
 * frame.
 */
#include "ui/HudLowWarnings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ride/Player.h"

namespace hl {

namespace {
void show(const Ref<GameObject>& halo, bool on) {
    // Touches the object only when its state changes.
    if (GameObject* h = halo.get(); h && h->activeSelf() != on) h->setActive(on);
}
} // namespace

void HudLowWarnings::update() {
    // Retried each frame until a player turns up; until then both halos stay off.
    if (!player) player.reset(scene().findObjectOfType<Player>(true));
    const Player* p = player.get();
    show(fuelHalo, p && p->lowOnFuel());
    show(healthHalo, p && p->lowOnHealth());
}

} // namespace hl
