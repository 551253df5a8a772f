#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {

class Transform;

// A hovering drone that patrols a loop of waypoints, turning towards the next one as it flies.
class DroneAI : public Component {
public:
    static constexpr float kReached = 1; // a waypoint nearer than this is passed

    // Authored.
    std::vector<Ref<GameObject>> wayPoints; // the loop, in order
    float speed = 9;
    float hoverMotion = 0.4f;
    // State.
    int currentWayPoint = 0;
    float YZeroCrossing = 0;

    void start() override;
    void update() override;
};

} // namespace hl
