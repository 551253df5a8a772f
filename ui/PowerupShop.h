#pragma once
#include "engine/core/Component.h"

namespace hl {

// Buying powerups with diamonds, one unit at a time (the screen manager's purchasePowerup).
class PowerupShop : public Component {
public:
    void purchasePowerup(int ID);
};

} // namespace hl
