#include "ui/RunHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

void RunHud::awake() {
    screens_.reset(getComponent<UIManager>());
    if (!screens_) Log::error("RunHud: no screen manager beside it");
}

void RunHud::update() { GameplayFeedback(); }

void RunHud::showFuelGlow(float a) {
    fuelGlowLevel_ = a;
    set_flash(FuelGlow, a);
}

void RunHud::showHealthGlow(float health, float a) {
    healthGlowLevel_ = a;
    if (ui::Image* img = HealthGlow.get()) {
        img->fillAmount = health;
        img->color = {1, 1, 1, a};
    }
}

void RunHud::showDiamondsCollected(int starsCollected) {
    if (ui::Text* t = gameplayDiamondsCollected.get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", starsCollected);
        t->text = buf;
    }
    diamondGlowLevel_ = 1;
    set_flash(DiamondGlow, 1);
}

void RunHud::GameplayFeedback() {
    UIManager* ui = screens_.get();
    if (!ui || ui->currentScreen() != GameScreen::Gameplay) return;
    const float dt = Time::deltaTime();
    diamondGlowLevel_ = lerp(diamondGlowLevel_, 0.0f, 3 * dt);
    healthGlowLevel_ = lerp(healthGlowLevel_, 0.0f, 2 * dt);
    fuelGlowLevel_ = lerp(fuelGlowLevel_, 0.0f, 2 * dt);
    // Low fuel and low health pulse: a new flash each time the last one has faded.
    if (Player* p = ui->findPlayer()) {
        if (p->lowOnFuel() && fuelGlowLevel_ <= 0.1f) fuelGlowLevel_ = 1;
        if (p->lowOnHealth() && healthGlowLevel_ <= 0.1f) {
            healthGlowLevel_ = 1;
            if (ui::Image* img = HealthGlow.get()) img->fillAmount = 1;
        }
    }
    set_flash(DiamondGlow, diamondGlowLevel_);
    set_flash(HealthGlow, healthGlowLevel_);
    set_flash(FuelGlow, fuelGlowLevel_);
}

void RunHud::sendMessageGampelayDebug(std::string_view msg) {
    if (gameplayDebug)
        gameplayDebug->text = msg.empty() ? std::string("NullReferenceException") : std::string(msg);
}

} // namespace hl
