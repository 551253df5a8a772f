#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "world/TrafficLaneIndex.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

class Collider;
class TrafficVehicle;

// One vehicle kind of the pool: the template (a registered prefab) and how many copies to make.
struct TrafficVehicles {
    std::string trafficCar;
    int frequence = 1;
};

// The traffic pool: every vehicle is made once before the first run and then put back on the road
// 100 to 300 units ahead of the camera, in a random lane clear of other traffic, whenever it has
// fallen behind the camera or lies too far ahead of it.
//
// Author it on an inactive object, set the fields, then activate it: creation builds the pool.
class TrafficPooling : public Component, public GlobalInstance<TrafficPooling, "TrafficPooling"> {
public:
    static constexpr float kBehindCamera = 15;  // placed again once this far behind the camera
    static constexpr float kAheadOfCamera = 325; // ... or this far ahead of it
    static constexpr int kNearest = 100, kFarthest = 300; // placement band ahead of the camera
    static constexpr float kClearance = 10;      // no other traffic this near along z in the strip
    static constexpr int kColorCases = 10;

    // Authored.
    std::vector<Ref<GameObject>> lanes;        // lane markers, left to right
    std::vector<TrafficVehicles> trafficCars;  // the pool definition
    bool placesTraffic = true;                 // false: only what a script spawns drives

    // Run state.
    int colorCode = 0;
    std::vector<Ref<TrafficVehicle>> _trafficVehicles; // creation order

    // A vehicle was destroyed (once per wreck); the run's statistics listen.
    Signal<TrafficVehicle&> vehicleDestroyed;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void CreateTraffic();
    void AnimateTraffic();
    // Tries to put one vehicle back on the road ahead; false when the spot was taken.
    bool ReAlignTraffic(TrafficVehicle& realignableObject);
    bool canSpawnAtPosition(glm::vec3 position, float distance);
    // False only when a ray from `origin` along `direction` for `length` would hit nothing at all,
    // so the look-ahead can leave it uncast.
    bool rayMayHitSomething(glm::vec3 origin, glm::vec3 direction, float length);
    // Where the colliders are, lane by lane (for the benchmarks' counts).
    const TrafficLaneIndex& laneIndex() const { return laneIndex_; }
    // Puts a vehicle on the road at `position`, whole, on the traffic layer, repainted.
    void placeVehicle(TrafficVehicle& vehicle, glm::vec3 position);
    // Run start: every vehicle leaves the road, then the road ahead of the camera fills again, so
    // no wreck or vehicle of the last run is left where the new one begins.
    void GameplayStarted();

    // The pool vehicle a script may place next among those whose name contains `mark`: one not on
    // the road yet, else the one farthest behind. Null when the pool has none of that kind.
    TrafficVehicle* nextFreeVehicle(const char* mark) const;
    // The camera's z, or 0 without a camera.
    float cameraZ();

private:
    Ref<GameObject> reference; // the main camera
    std::vector<Collider*> overlaps_;
    TrafficLaneIndex laneIndex_;
    std::vector<float> laneX_;
    // The lane markers' centres, for the index.
    void refreshLanes();
};

} // namespace hl
