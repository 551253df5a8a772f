/*
 * Turns one of the player's values into a 0..1 share each frame and writes it to a fill image. The
 * computation sits in a static function that needs only a Player, so it works without a bar.
 */
#include "ui/HudBars.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "ride/Player.h"

#include <algorithm>

namespace hl {

namespace {
// A maximum of zero or less gives 0 instead of a division by zero, and a value above its maximum
// stops at 1.
float ratio(float current, float maximum) {
    return maximum > 0 ? std::clamp(current / maximum, 0.0f, 1.0f) : 0.0f;
}
} // namespace

float CanvasBar::share(const Player& p, BarType type) {
    switch (type) {
    case BarType::fuel:
        return ratio(p.currentFuel, p.fuel);
    case BarType::health:
        return ratio(p.currentHealth, p.health);
    case BarType::armor:
        return ratio(p.currentArmorHealth, p.armorHealth);
    case BarType::boost:
        return ratio(p.currentBoostTime, p.tuning.boostTime);
    case BarType::heat: // the burst is a reserve that firing drains: heat is what is used of it
        // With a burstTime of 4 and 1 left, heat is 1 - 0.25 = 0.75. A burstTime of 0 needs its
        // own case, because 1 - ratio would show full heat.
        return p.burstTime > 0 ? 1 - ratio(p.currentBurstTime, p.burstTime) : 0;
    }
    return 0;
}

void CanvasBar::awake() {
    if (!fill) fill.reset(getComponent<ui::Image>());
    if (!player) player.reset(scene().findObjectOfType<Player>());
}

void CanvasBar::update() {
    // Without a player the bar keeps its last fill.
    const Player* p = player.get();
    if (!p) return;
    value_ = share(*p, barType);
    if (ui::Image* img = fill.get()) img->fillAmount = value_;
}

} // namespace hl
