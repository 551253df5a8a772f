/*
 * Searches the scene only while the caller's reference is empty and may still return null.
 */
#include "ui/RunBike.h"

#include "engine/core/Scene.h"
#include "ride/Player.h"

namespace hl {

Player* findRunBike(const Component& screen, Ref<Player>& bike) {
    if (!bike) bike.reset(screen.scene().findObjectOfType<Player>());
    return bike.get();
}

} // namespace hl
