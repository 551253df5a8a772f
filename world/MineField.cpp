#include "world/MineField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "world/Mine.h"

namespace hl {

// Off then on again, so a mine drawn in re-arms even if it was out before.
void MineField::onEnable() {
    for (auto& ref : mines) {
        Mine* mine = ref.get();
        if (!mine) continue;
        mine->gameObject().setActive(false);
        if (Random::range(0, 2) == 1) mine->gameObject().setActive(true);
    }
}

} // namespace hl
