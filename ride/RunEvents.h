#pragma once
#include "engine/core/Signal.h"
#include "services/RunResult.h"

#include <string>

namespace hl {

// What a run announces to the systems around it. The bike emits; the scene assembly in game/
// connects the listeners, in the order a run's start needs them, so that order reads in one place.
struct RunEvents {
    // A run is about to start: every system of the run resets itself (level, camera, road, enemy
    // stage, spawners, bullet pools ...), before the bike loads its own state.
    Signal<> starting;
    // The bike is loaded and ready: the HUD shows its values.
    Signal<> started;
    // The bike is back on the road after the revive offer was taken.
    Signal<> revived;
    // The bike is down and a revive can still be offered, with the reason it went down.
    Signal<const std::string&> reviveOffered;
    // The run is over; the results take it from here.
    Signal<const RunResult&> ended;
    // The head start is about to jump the bike ahead.
    Signal<> headStart;
};

} // namespace hl
