#include "world/SkyrendProperties.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace hl {

namespace {
}

void SkyrendProperties::awake() { registerInstance(this); }

void SkyrendProperties::onDestroy() {
    unregisterInstance(this);
}

std::vector<Transform*> SkyrendProperties::GetLanes() const {
    std::vector<Transform*> lanes;
    GameObject* root = scene().find(kLanesName);
    if (!root) return lanes;
    lanes = root->transform().children();
    std::stable_sort(lanes.begin(), lanes.end(),
                     [](const Transform* a, const Transform* b) { return a->position().x < b->position().x; });
    return lanes;
}

bool SkyrendProperties::isOnLayerMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && mask == (1u << layer);
}

bool SkyrendProperties::isOnTrafficLayer(const GameObject& go) const {
    return isOnLayerMask(trafficVehiclesLayer, go.layer());
}

} // namespace hl
