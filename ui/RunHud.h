#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace hl {

class Player;
class UIManager;
namespace ui {
class Image;
class Text;
} // namespace ui

// The in-run HUD on the Gameplay panel: the flashes over the fuel bar, the health bar and the
// diamond counter, the diamond counter itself, the ability counts and the head-start banner. The
// flashes fade every frame of a run; low fuel and low health, asked of the bike, start new ones.
// Without the authored images the alphas are still kept, so the pulsing works the same.
class RunHud : public Component {
public:
    Ref<ui::Image> FuelGlow, HealthGlow, DiamondGlow;
    Ref<ui::Text> gameplayDiamondsCollected;
    Ref<ui::Text> gameplayDebug;

    void awake() override;
    void update() override;

    void showFuelGlow(float a);
    void showHealthGlow(float health, float a);
    void showDiamondsCollected(int starsCollected);
    float fuelGlowAlpha() const { return fuelGlowLevel_; }
    float healthGlowAlpha() const { return healthGlowLevel_; }
    float diamondGlowAlpha() const { return diamondGlowLevel_; }
    // The ability count texts come with the ability buttons of the HUD.
    void updateInventoryVisuals() {}
    // The head-start banner comes with the HUD's banners.
    void headStartAnimation() {}
    // Every frame of a run: the flashes fade out.
    void GameplayFeedback();
    void sendMessageGampelayDebug(std::string_view msg);

private:
    Ref<UIManager> screens_;
    float fuelGlowLevel_ = 0, healthGlowLevel_ = 0, diamondGlowLevel_ = 0;
};

} // namespace hl
