#pragma once
#include "engine/core/Component.h"

namespace hl {

// A spawner of pickups or minefields along the road. For now it only takes part in run start;
// laying pickups comes with the pickups.
class SpawnManager : public Component {
public:
    bool isFuel = false; // authored: this spawner lays fuel cans
    int runsStarted = 0;

    // Reset for a new run.
    void GameplayStarted() { runsStarted++; }
};

} // namespace hl
