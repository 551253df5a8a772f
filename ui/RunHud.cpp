/*
 * Shows the ride's feedback: three glows, the diamond count and the head start banner, while
 * ability buttons and the wanted level are passed on to their own components. Each glow has a
 * stored level. The show methods raise it and write the image at once; update() then fades it
 * every frame on the Gameplay screen and restarts the fuel and health glows while the bike is low.
 */
#include "ui/RunHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ride/Player.h"
#include "ui/HudAbilityButtons.h"
#include "ui/HudDiamonds.h"
#include "ui/HudDump.h"
#include "ui/HudWantedLevel.h"
#include "ui/RunBike.h"
#include "ui/ScreenSwitch.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {
// The flash keeps its authored tint; only its strength changes.
void set_flash(Ref<ui::Image>& image, float alpha) {
    if (ui::Image* img = image.get()) img->color.a = alpha;
}
} // namespace

void RunHud::awake() {
    if (!screens) Log::error("RunHud: no screen manager handed to it");
    // Room for any int, at most 11 characters with the sign, so the count can change during the
    // ride without allocating.
    if (gameplayDiamondsCollected) gameplayDiamondsCollected->text.reserve(12);
}

void RunHud::start() { registerHudDump(); }

void RunHud::update() { GameplayFeedback(); }

void RunHud::showFuelGlow(float a) {
    // The level is kept as well as drawn, because the next GameplayFeedback() fades from it and
    // overwrites the image's alpha.
    fuelGlowLevel_ = a;
    set_flash(FuelGlow, a);
}

void RunHud::showHealthGlow(float health, float a) {
    healthGlowLevel_ = a;
    if (ui::Image* img = HealthGlow.get()) {
        // A hit fills the glow according to the health given; the low health pulse sets the fill
        // back to 1.
        img->fillAmount = health;
        img->color.a = a;
    }
}

void RunHud::showDiamondsCollected(int starsCollected) {
    if (ui::Text* t = gameplayDiamondsCollected.get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", starsCollected);
        t->text.assign(buf);
    }
    diamondGlowLevel_ = 1;
    set_flash(DiamondGlow, 1);
    if (HudDiamondFlight* f = diamondFlight.get()) f->animateDiamondCollection();
}

void RunHud::updateInventoryVisuals() {
    if (HudAbilityButtons* a = abilities.get()) a->updateInventoryVisuals();
}

void RunHud::displayHeat(int heat) {
    if (HudWantedLevel* w = wanted.get()) w->displayHeat(heat);
}

void RunHud::headStartAnimation() {
    ui::RectTransform* banner = headStart.get();
    if (!banner) return;
    // A second head start would otherwise leave two sequences moving the same position.
    Tweens::killAll(banner);
    const float y = banner->anchoredPosition.y;
    banner->anchoredPosition.x = kBannerParkX;
    banner->gameObject().setActive(true);
    float* x = &banner->anchoredPosition.x;
    // The shake: a fading jolt of up to 50 units, a new direction ten times over the 1.2 s.
    Ref<ui::RectTransform> ref(banner);
    // The tween calls this after the method has returned, so it holds a Ref and checks it on each
    // step. The captured y is the rest height the jolts are added to.
    auto shake = [ref, y](float t) {
        ui::RectTransform* b = ref.get();
        if (!b) return;
        const int step = int(t * 12);
        // The unsigned product wraps and scatters the directions without a random generator: step
        // 0 gives 0 degrees, step 1 gives 241. Halfway, at t = 0.5, the jolt is 25 units around x
        // = 0.
        const float angle = float((step * 2654435761u) % 360u) * 0.0174533f;
        const float strength = 50 * (1 - t);
        b->anchoredPosition = {lerp(-50.0f, 50.0f, t) + strength * std::cos(angle),
                               y + strength * std::sin(angle)};
    };
    Tween seq = Tweens::sequence();
    seq.append(Tweens::to(banner, x, -50.0f, 0.1f));
    // Only x of the vector is used; it carries the progress from 0 to 1.
    seq.append(Tweens::custom(banner, glm::vec4(0), glm::vec4(1), 1.2f,
                              [shake](const glm::vec4& v) { shake(v.x); }));
    // Settles the banner at the shake's end point and exact rest height before it slides out on
    // the side opposite its entry.
    seq.appendCallback([ref, y] {
        if (ref) ref->anchoredPosition = {50, y};
    });
    seq.append(Tweens::to(banner, x, -kBannerParkX, 0.5f));
}

void RunHud::GameplayFeedback() {
    ScreenSwitch* ui = screens.get();
    if (!ui || ui->currentScreen() != GameScreen::Gameplay) return;
    const float dt = Time::deltaTime();
    // Takes a share of what is left each frame: at dt = 0.02 a level of 1 drops to 0.94. The fade
    // is therefore quick at first and slows towards 0.
    diamondGlowLevel_ = lerp(diamondGlowLevel_, 0.0f, 3 * dt);
    healthGlowLevel_ = lerp(healthGlowLevel_, 0.0f, 2 * dt);
    fuelGlowLevel_ = lerp(fuelGlowLevel_, 0.0f, 2 * dt);
    // Low fuel and low health pulse: a new flash each time the last one has faded.
    if (Player* p = findRunBike(*this, player)) {
        // Fading at rate 2, a flash needs about 1.15 s to fall from 1 to 0.1, which sets the pace
        // of the pulse.
        if (p->lowOnFuel() && fuelGlowLevel_ <= 0.1f) fuelGlowLevel_ = 1;
        if (p->lowOnHealth() && healthGlowLevel_ <= 0.1f) {
            healthGlowLevel_ = 1;
            if (ui::Image* img = HealthGlow.get()) img->fillAmount = 1;
        }
    }
    // Written after the pulse checks so that a restarted flash is visible in the same frame.
    set_flash(DiamondGlow, diamondGlowLevel_);
    set_flash(HealthGlow, healthGlowLevel_);
    set_flash(FuelGlow, fuelGlowLevel_);
}

// Each message replaces the last; an empty one shows a fixed text instead of a blank line.
void RunHud::sendMessageGampelayDebug(std::string_view msg) {
    if (gameplayDebug)
        gameplayDebug->text = msg.empty() ? std::string("NullReferenceException") : std::string(msg);
}

} // namespace hl
