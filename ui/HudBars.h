#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class Player;
namespace ui {
class Image;
} // namespace ui

// Which of the bike's values a bar shows; `heat` is the gun's, rising as its burst drains.
enum class BarType { fuel = 0, health = 1, armor = 2, boost = 3, heat = 4 };

// A HUD bar: every frame its fill image shows the chosen value of the bike as a share of its
// maximum (0 when the maximum is 0).
class CanvasBar : public Component {
public:
    BarType barType = BarType::fuel;
    Ref<ui::Image> fill; // a Filled image; found on the same object when not authored
    Ref<Player> player;  // found in the scene when not authored

    void awake() override;
    void update() override;
    float value() const { return value_; }
    // The share of one bike's value, 0..1.
    static float share(const Player& p, BarType type);

private:
    float value_ = 0;
};

} // namespace hl
