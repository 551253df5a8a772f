#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "world/Layers.h"

#include <cstdint>
#include <vector>

namespace hl {

class GameObject;
class Transform;

// The scene-wide road properties: the ordered lanes and the layer that marks traffic vehicles.
class SkyrendProperties : public Component, public GlobalInstance<SkyrendProperties, "SkyrendProperties"> {
public:
    static constexpr const char* kLanesName = "Lanes";

    // Authored: must select exactly one layer (the traffic layer).
    uint32_t trafficVehiclesLayer = 1u << layers::kTraffic;

    void awake() override;
    void onDestroy() override;

    // The children of the "Lanes" object sorted by world x, left to right (equal x keep their child
    // order). Empty when there is no "Lanes" object. A fresh list on every call.
    std::vector<Transform*> GetLanes() const;
    void GetLanes(std::vector<Transform*>& lanes) const; // into `lanes`, reusing its room

    // Whether the mask is exactly the bit of the object's layer.
    bool isOnTrafficLayer(const GameObject& go) const;
    static bool isOnLayerMask(uint32_t mask, int layer);
};

} // namespace hl
