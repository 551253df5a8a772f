#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/VehicleType.h"

#include <cstdint>

namespace hl {

class Enemy;
class MeshRenderer;
class TrafficVehicle;

enum class DetectorType : int32_t { ForwardLeftDetector = 0, ForwardRightDetector = 1, ForwardDetector = 2 };

// One of an enemy's three look-ahead probes: a trigger volume that follows the enemy's lane point
// at its offset and reports traffic, the bike or another enemy inside it.
class Detector : public Component {
public:
    static constexpr float kNothing = 100; // `collisionIn` with nothing seen

    // State.
    bool detected = false;
    float collisionIn = kNothing; // z distance from its enemy to what it sees
    DetectorType detectorType = DetectorType::ForwardDetector;
    VehicleType vehicleType = VehicleType::enemy;
    // References kept.
    Ref<Enemy> enemy;
    Ref<TrafficVehicle> trafficVehicle; // not used by enemies
    Ref<MeshRenderer> mesh;             // green when clear, red when it sees something

    void awake() override;
    void update() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    // Sees nothing (the probe leaves the road with its enemy).
    void clear();

private:
    bool counts(const GameObject& go) const;
};

} // namespace hl
