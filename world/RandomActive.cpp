/*
 * Shows or hides the target on a one-in-two draw in awake.
 */
#include "world/RandomActive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace hl {

void RandomActive::awake() {
    if (GameObject* target = go.get()) target->setActive(Random::range(0, 2) == 1);
}

} // namespace hl
