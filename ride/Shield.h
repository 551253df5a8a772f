#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hl {

// The shield ability's bubble around the bike. For now only switching it off, as run start does;
// raising it comes with the abilities.
class Shield : public Component {
public:
    void DeactivateShield() { gameObject().setActive(false); }
};

} // namespace hl
