#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

// Where the game stands with respect to a run. Riding is the one test by which every part of a
// run knows the bike is under control; down is the half second between its fall and the revive
// offer or the results, while the road, the guns and the bullets still move; halted (paused,
// waiting on the revive offer or on the results) nothing of the run advances; in the menus the
// garage is on show.
enum class RunPhase { Menus, Riding, Down, Halted };

// The run's owner, one per scene: the world, the ride and the screens ask it where the run stands
// and tell it when that changes. Built and handed to its users in game/.
class RunOwner : public Component {
public:
    RunPhase phase() const;
    // The bike is ridden.
    bool riding() const { return phase() == RunPhase::Riding; }
    // The run moves: riding, or down before the offer or the results.
    bool running() const { return onRoad_ == RunPhase::Riding; }
    bool inMenus() const { return onRoad_ == RunPhase::Menus; }
    // The bike is down, whatever the screen shows.
    bool bikeDown() const { return down_; }

    // The screens' side: the menus, the road (riding or down, as the bike is) or halted.
    void setPhase(RunPhase p);
    // The bike's side: it fell, or it rides again after a start or a revive.
    void setBikeDown(bool down) { down_ = down; }

    // The scene's owner through `kept`, looked up again when it is missing (once logged when the
    // scene has none: then nothing of a run moves).
    static RunOwner* find(Ref<RunOwner>& kept, const Scene& scene);

private:
    RunPhase onRoad_ = RunPhase::Menus; // Menus, Riding or Halted
    bool down_ = false;
};

// The questions of a component that may have no owner: with none, no run is on.
inline bool runRiding(const RunOwner* run) { return run && run->riding(); }
inline bool runRunning(const RunOwner* run) { return run && run->running(); }
inline bool runInMenus(const RunOwner* run) { return !run || run->inMenus(); }

} // namespace hl
