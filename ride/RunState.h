#pragma once

namespace hl {

// Where the game stands with respect to a run. Riding is the one test by which every part of a
// run knows it may move: paused, waiting on the revive offer or on the results, nothing of the run
// advances; in the menus the garage is on show.
enum class RunPhase { Menus, Riding, Halted };

// The ride owns this fact; the screen manager tells it when the HUD opens or closes.
class RunState {
public:
    static RunPhase phase() { return phase_; }
    static bool riding() { return phase_ == RunPhase::Riding; }
    static bool inMenus() { return phase_ == RunPhase::Menus; }
    static void set(RunPhase p) { phase_ = p; }

private:
    static inline RunPhase phase_ = RunPhase::Menus;
};

} // namespace hl
