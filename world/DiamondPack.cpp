/*
 * On every enable switches the listed diamonds back on and, in a horizontal pack, moves diamond i
 * to the x of lane i, keeping its y and z.
 */
#include "world/DiamondPack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/SkyrendProperties.h"

namespace hl {

void DiamondPack::onEnable() {
    // Retried on later enables until the road instance exists; with no lane x read, a horizontal
    // pack hides its diamonds.
    if (isArrangementHorizontal && !lanesRead_) {
        if (SkyrendProperties* props = SkyrendProperties::Instance()) {
            for (Transform* lane : props->GetLanes()) laneX_.push_back(lane->position().x);
            lanesRead_ = true;
        }
    }
    for (size_t i = 0; i < diamondGroup.size(); i++) {
        GameObject* diamond = diamondGroup[i].get();
        if (!diamond) continue;
        diamond->setActive(true);
        if (!isArrangementHorizontal) continue;
        // A diamond beyond the last lane has nowhere to go: it stays out of this placement.
        if (i >= laneX_.size()) {
            // With 5 diamonds and 3 lanes, indices 3 and 4 are hidden; the message is logged once
            // per pack.
            if (!warned_)
                Log::error("DiamondPack %s: %zu diamonds for %zu lanes; the extra ones are left out",
                           gameObject().name().c_str(), diamondGroup.size(), laneX_.size());
            warned_ = true;
            diamond->setActive(false);
            continue;
        }
        glm::vec3 p = diamond->transform().position();
        diamond->transform().setPosition({laneX_[i], p.y, p.z});
    }
}

} // namespace hl
