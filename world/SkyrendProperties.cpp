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
    GetLanes(lanes);
    return lanes;
}

void SkyrendProperties::GetLanes(std::vector<Transform*>& lanes) const {
    lanes.clear();
    GameObject* root = scene().find(kLanesName);
    if (!root) return;
    lanes = root->transform().children();
    // Left to right, markers at one x kept in their order; by insertion, as stable_sort would
    // take a buffer from the heap.
    for (size_t i = 1; i < lanes.size(); i++)
        for (size_t j = i; j > 0 && lanes[j]->position().x < lanes[j - 1]->position().x; j--)
            std::swap(lanes[j], lanes[j - 1]);
}

bool SkyrendProperties::isOnLayerMask(uint32_t mask, int layer) {
    // Equality, not overlap: mask 256 matches layer 8 only, and 768, with two bits set, matches no
    // layer. The range check comes first because a shift by a negative count or by 32 is
    // undefined.
    return layer >= 0 && layer < 32 && mask == (1u << layer);
}

bool SkyrendProperties::isOnTrafficLayer(const GameObject& go) const {
    return isOnLayerMask(trafficVehiclesLayer, go.layer());
}

} // namespace hl
