#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "engine/core/Ref.h"
#include "world/RoadPoolTuning.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace hl {

class GameObject;

// One road segment type: the template in the scene, lying where its first copies are made.
struct RoadObjects {
    Ref<GameObject> roadObject;
};

// The endless highway: a fixed pool of road segments laid end to end along +z. A segment that has
// fallen two of its own lengths behind the camera jumps to the front of the chain. Nothing is
// created or destroyed after start-up.
//
// Author it on an inactive object, set the fields, then activate it: creation builds the pool.
class RoadPooling : public Component, public GlobalInstance<RoadPooling, "RoadPooling"> {
public:
    // Authored.
    bool animateNow = true;           // recycling runs every frame while true
    RoadPoolTuning tuning;            // from assets/tuning/road.json
    uint32_t asphaltLayer = 1u << 9;  // renderers on this layer make up the drivable surface
    std::vector<RoadObjects> roadObjects; // the segment types, in laying order

    // Run state.
    std::vector<float> roadLength;     // per road type, filled at creation
    std::vector<Ref<GameObject>> roads; // every segment copy, in creation order
    int index = 0;                     // road type of the segment being visited
    glm::vec3 firstRoadPos{0};         // where the chain starts at every reset


    void awake() override;
    void update() override;
    void onDestroy() override;

    // The z length of road type roadIndex, measured from its asphalt renderers.
    float GetRoadLength(int roadIndex);
    void CreateRoads();
    // Lays the whole chain out from firstRoadPos (every run start).
    void setRoadPositions();
    // One recycling pass against the camera.
    void AnimateRoads();

    // The distance a recycled segment jumps: the length of the whole chain. Moving by a segment's
    // own length times the pool size would open gaps as soon as road types differ in length.
    float chainLength() const { return chainLength_; }
    // Lowest pivot z and highest end z of the live segments.
    glm::vec2 zRange() const;
    int roadTypeCount() const { return int(roadObjects.size()); }

private:
    float lengthOfType(int type) const;
    void advanceIndex();

    Ref<GameObject> reference; // the main camera; recycling compares against its z
    Ref<GameObject> allRoads_;
    float chainLength_ = 0;
};

} // namespace hl
