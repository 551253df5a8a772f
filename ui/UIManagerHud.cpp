// The HUD operations the run calls: glow flashes, the diamond counter and the ability counts.
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ride/Player.h"
#include "ui/UIManager.h"

#include <cstdio>

namespace hl {

namespace {
void set_flash(Ref<ui::Image>& image, float alpha) {
    if (ui::Image* img = image.get()) img->color = {1, 1, 1, alpha};
}
} // namespace

void UIManager::showFuelGlow(float a) {
    fuelGlowLevel = a;
    set_flash(FuelGlow, a);
}

void UIManager::showHealthGlow(float health, float a) {
    healthGlowLevel = a;
    if (ui::Image* img = HealthGlow.get()) {
        img->fillAmount = health;
        img->color = {1, 1, 1, a};
    }
}

void UIManager::showDiamondsCollected(int starsCollected) {
    if (ui::Text* t = gameplayDiamondsCollected.get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", starsCollected);
        t->text = buf;
    }
    diamondGlowLevel = 1;
    set_flash(DiamondGlow, 1);
}

// The ability count texts come with the ability buttons of the HUD.
void UIManager::updateInventoryVisuals() {}

// The head-start banner comes with the HUD's banners.
void UIManager::headStartAnimation() {}

void UIManager::GameplayFeedback() {
    if (currentScreen() != GameScreen::Gameplay) return;
    const float dt = Time::deltaTime();
    diamondGlowLevel = lerp(diamondGlowLevel, 0.0f, 3 * dt);
    healthGlowLevel = lerp(healthGlowLevel, 0.0f, 2 * dt);
    fuelGlowLevel = lerp(fuelGlowLevel, 0.0f, 2 * dt);
    // Low fuel and low health pulse: a new flash each time the last one has faded.
    if (Player* p = findPlayer()) {
        if (p->lowOnFuel() && fuelGlowLevel <= 0.1f) fuelGlowLevel = 1;
        if (p->lowOnHealth() && healthGlowLevel <= 0.1f) {
            healthGlowLevel = 1;
            if (ui::Image* img = HealthGlow.get()) img->fillAmount = 1;
        }
    }
    set_flash(DiamondGlow, diamondGlowLevel);
    set_flash(HealthGlow, healthGlowLevel);
    set_flash(FuelGlow, fuelGlowLevel);
}

} // namespace hl
