#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {

class Player;
namespace ui {
class RectTransform;
} // namespace ui

// One icon of the flying-diamond pool: when shown it flies home (to its parent's centre) and
// shrinks back in 0.15 s of unscaled time, then hides itself for reuse.
class DiamondCollectionAnimation : public Component {
public:
    static constexpr float kFlight = 0.15f;
    void onEnable() override;
    void update() override;
};

// The pool of flying diamonds: each pickup sends the next icon from the bike's place on screen to
// the diamond counter, the oldest reused when all are in flight.
class HudDiamondFlight : public Component {
public:
    std::vector<Ref<ui::RectTransform>> dcaRectTransforms; // children of the counter's icon
    int dcaIndex = 0;
    Ref<Player> player;

    void animateDiamondCollection();
};

} // namespace hl
