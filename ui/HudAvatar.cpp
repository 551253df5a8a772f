/*
 * Shows the ridden bike's portrait: GameplayStarted passes the garage's bike id to show, which
 * changes nothing when that id has no sprite.
 */
#include "ui/HudAvatar.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "progression/Garage.h"

namespace hl {

void HudAvatar::GameplayStarted() {
    if (Garage* g = garage.get()) show(g->getHBID());
}

void HudAvatar::show(int HBID) {
    ui::Image* a = avatar.get();
    if (!a) return;
    if (HBID < 0 || size_t(HBID) >= avatarSprites.size()) {
        Log::error("hud: no portrait for bike %d", HBID);
        return;
    }
    a->sprite = avatarSprites[size_t(HBID)];
    if (size_t(HBID) < avatarColors.size()) a->color = avatarColors[size_t(HBID)];
}

} // namespace hl
