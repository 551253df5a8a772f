/*
 * Combines two separate facts, where the screens stand and whether the bike is down, into one
 * phase, and finds the scene's owner.
 */
#include "run/RunOwner.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hl {

RunPhase RunOwner::phase() const {
    if (onRoad_ == RunPhase::Riding && down_) return RunPhase::Down;
    return onRoad_;
}

void RunOwner::setPhase(RunPhase p) {
    if (p == RunPhase::Down) {
        onRoad_ = RunPhase::Riding;
        down_ = true;
        return;
    }
    // down_ is left alone, so returning to the road after a halt reports Down again if the bike
    // had fallen.
    onRoad_ = p;
}

RunOwner* RunOwner::find(Ref<RunOwner>& kept, const Scene& scene) {
    if (RunOwner* run = kept.get()) return run;
    RunOwner* run = scene.findObjectOfType<RunOwner>(true);
    if (run) {
        kept.reset(run);
    } else {
        static bool said = false;
        if (!said) Log::warning("run: the scene has no run owner; nothing of a run moves");
        said = true;
    }
    return run;
}

} // namespace hl
