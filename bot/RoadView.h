#pragma once
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace hl {

class Collectible;
class Enemy;
class EnemySpawnManager;
class Mine;
class Player;
class Scene;
class TrafficPooling;
class TrafficVehicle;

// What a rider sees of the road this frame: the lanes, the traffic, mines and pickups ahead with
// where they are now and how fast they close (from where they were at the last physics step), and the sentient
// on the road. Nothing of the future: no spawn plans, no timers. The lists are reused frame to frame.
class RoadView {
public:
    enum class PickupKind { Repair, Fuel, Diamond, Armor };
    struct Obstacle {
        glm::vec3 position{0};
        float halfWidth = 1;
        float closing = 0; // units a second it comes nearer the bike (negative: pulling away)
        bool mine = false;
        const TrafficVehicle* vehicle = nullptr;
    };
    struct Pickup {
        glm::vec3 position{0};
        PickupKind kind = PickupKind::Diamond;
    };

    static constexpr float kBehind = 6;   // what is this far behind still counts (beside the bike)
    static constexpr float kAhead = 220;  // farther than this is not looked at

    RoadView();
    // Looks at the road around `bike`; `dt` is the frame's time, for the closing speeds.
    void look(Scene& scene, const Player& bike, float dt);
    // Forgets the previous frame (a new run, a jump): closing speeds start afresh.
    void forget();

    std::vector<float> laneX;       // lane centres, left to right
    std::vector<Obstacle> obstacles;
    std::vector<Pickup> pickups;
    const Enemy* enemy = nullptr;   // the live sentient, if one is on the road
    glm::vec3 enemyPosition{0};
    float enemyHealthShare = 0;
    bool enemyFiring = false;       // its muzzle flashes: a burst is coming down the road
    glm::vec3 bikePosition{0};
    float bikeLateralSpeed = 0;     // units a second along x
    float bikeForwardSpeed = 0;     // ... and along the road

    int nearestLane(float x) const;

private:
    void lookAtLanes(Scene& scene);
    // The traffic and the sentients it watches, found in the scene when first looked at.
    Ref<TrafficPooling> traffic_;
    Ref<EnemySpawnManager> enemies_;
    std::vector<const TrafficVehicle*> seenVehicles_;
    std::vector<float> seenZ_; // parallel: each vehicle's z a frame ago
    std::vector<float> seenClosing_; // ... and how fast it closed then
    std::vector<Mine*> mines_;
    std::vector<Collectible*> collectibles_;
    float previousBikeX_ = 0;
    float previousBikeZ_ = 0;
    float enemyClosing_ = 0;
    float previousFixedTime_ = 0; // the physics clock a frame ago: bodies move only on its steps
    bool havePrevious_ = false;
};

} // namespace hl
