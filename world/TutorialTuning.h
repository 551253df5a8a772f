#pragma once
#include "world/TutorialState.h"

#include <array>
#include <string>

namespace hl {

// The lessons' authored values (assets/tuning/tutorial.json); the initialisers are the defaults for
// what the file leaves out.
struct TutorialTuning {
    float delayBeforeNextTutorial = 5; // seconds of game time before the first step and between steps
    float collectibleRange = 100;      // a pickup this far ahead (and no nearer than 20 less) opens its step
    float backdropAlpha = 0.85f;       // how dark the dimming gets
    // One instruction per state, by value; the file gives them by the state's name.
    std::array<std::string, kTutorialStateCount> instructions;
};

} // namespace hl
