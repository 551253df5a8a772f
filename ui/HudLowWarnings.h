#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class GameObject;
class Player;

// The halos round the fuel and health bars: each shows (and breathes by its glow) while the bike
// is low on fuel or below 40 % health, so the bar that needs a pickup stands out.
class HudLowWarnings : public Component {
public:
    Ref<GameObject> fuelHalo, healthHalo; // authored, each with its glow
    Ref<Player> player;

    void update() override;
};

} // namespace hl
