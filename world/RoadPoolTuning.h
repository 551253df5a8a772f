#pragma once

namespace hl {

// The road pool's authored values (assets/tuning/road.json); the initialisers are the defaults
// for what the file leaves out.
struct RoadPoolTuning {
    int roadAmountInPool = 4;        // copies of every road type
    bool automaticRoadLength = true; // measure each type from its asphalt meshes
    float manualRoadLength = 60;     // every type's length when not measured
};

} // namespace hl
