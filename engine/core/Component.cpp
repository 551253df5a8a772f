/*
 * Ties a component to its owner and scene: lookups go to the owning object, delayed calls and
 * routines to the scene's scheduler. setEnabled() drives the awake, enable and disable hooks with
 * the same flags that GameObject uses on activation, so whichever comes first runs them. owner_ is
 * used untested, so a component must be attached before these calls.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <atomic>

namespace hl {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::compareTag(const std::string& tag) const { return owner_->compareTag(tag); }

// Without a class record the overrides are unknown, so every frame hook is assumed.
uint8_t Component::frameHooks() const { return class_ ? class_->frameHooks : kAllFrameHooks; }

void ComponentClass::learnCast(size_t queryId, bool yes) {
    // Ids skipped by the growth stay kUnknown: learning id 70 with 3 entries makes 71, and 3 to 69
    // are still to be asked.
    if (queryId >= casts_.size()) casts_.resize(queryId + 1, kUnknown);
    casts_[queryId] = yes ? kYes : kNo;
}

namespace detail {
size_t nextCastQueryId() {
    static std::atomic<size_t> next{0};
    return next++;
}
} // namespace detail

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The new setting is kept even here; refreshActive() reads it when the object becomes active.
    if (!owner_->activeInHierarchy() || destroyed_) return;
    if (on) {
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        // Tested again because awake() may have switched the component off or already enabled it.
        if (!live_ && enabled_) {
            live_ = true;
            onEnable();
            if (!started_) scene().pendingStart_.push_back(this);
        }
    } else if (live_) {
        live_ = false;
        onDisable();
    }
}

void Component::schedule(Scheduler::Thunk t, const MethodKey& k, float delay, float rate) {
    scene().scheduler().addInvoke(*this, t, k, delay, rate);
}
void Component::cancelInvokeKey(const MethodKey* k) { scene().scheduler().cancelInvoke(*this, k); }
bool Component::isInvokingKey(const MethodKey* k) const { return scene().scheduler().isInvoking(*this, k); }

RoutineId Component::startRoutine(Routine&& routine) {
    if (!owner_->activeInHierarchy() || destroyed_) return 0; // as the engine does: no routines on inactive objects
    return scene().scheduler().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) { scene().scheduler().stopRoutine(id); }
void Component::stopAllRoutines() { scene().scheduler().stopRoutines(*this); }

} // namespace hl
