/*
 * Decides whether an object counts as traffic, letting the scene's road properties take precedence
 * over the fixed layer.
 */
#include "world/Layers.h"

#include "engine/core/GameObject.h"
#include "world/SkyrendProperties.h"

namespace hl {

bool isTraffic(const GameObject& go) {
    if (const SkyrendProperties* road = SkyrendProperties::MaybeInstance()) return road->isOnTrafficLayer(go);
    return go.layer() == layers::kTraffic;
}

} // namespace hl
