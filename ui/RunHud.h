#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace hl {

class HudAbilityButtons;
class HudDiamondFlight;
class HudWantedLevel;
class Player;
class ScreenSwitch;
namespace ui {
class Image;
class RectTransform;
class Text;
} // namespace ui

// The in-run HUD on the Gameplay panel: the warnings at the screen's edges (amber fuel, red
// health), the flash over the diamond counter, the diamond counter itself and the head-start
// banner; the ability buttons, the wanted level and the flying diamonds are its parts. The flashes
// fade every frame of a run; low fuel and low health, asked of the bike, start new ones. Without
// the authored images the alphas are still kept, so the pulsing works the same.
class RunHud : public Component {
public:
    Ref<ui::Image> FuelGlow, HealthGlow, DiamondGlow;
    Ref<ui::Text> gameplayDiamondsCollected;
    Ref<ui::Text> gameplayDebug;
    Ref<ui::RectTransform> headStart; // the banner
    Ref<HudAbilityButtons> abilities;
    Ref<HudWantedLevel> wanted;
    Ref<HudDiamondFlight> diamondFlight;
    // Handed over by game/; the bike is looked up again when empty.
    Ref<ScreenSwitch> screens;
    Ref<Player> player;

    void awake() override;
    void start() override;
    void update() override;

    void showFuelGlow(float a);
    void showHealthGlow(float health, float a);
    void showDiamondsCollected(int starsCollected);
    float fuelGlowAlpha() const { return fuelGlowLevel_; }
    float healthGlowAlpha() const { return healthGlowLevel_; }
    float diamondGlowAlpha() const { return diamondGlowLevel_; }
    void updateInventoryVisuals();
    void displayHeat(int heat);
    // The banner sweeps in, shakes and leaves to the left (it stays active off-screen).
    void headStartAnimation();
    // Where the banner waits, to either side: past the edge of the widest canvas a phone gives.
    static constexpr float kBannerParkX = 2000;
    // Every frame of a run: the flashes fade out.
    void GameplayFeedback();
    void sendMessageGampelayDebug(std::string_view msg);

private:
    float fuelGlowLevel_ = 0, healthGlowLevel_ = 0, diamondGlowLevel_ = 0;
};

} // namespace hl
