#pragma once
#include "engine/core/Signal.h"

namespace hl {

// What the bike's pickups tell the screens above it; game/ connects the HUD's glows to them.
struct PickupEvents {
    // A repair kit was taken: the bike's health share now (0 to 1).
    Signal<float> healthRestored;
    // A fuel can filled the tank.
    Signal<> refuelled;
    // A diamond was taken: the run's count now.
    Signal<int> diamondCollected;
};

} // namespace hl
