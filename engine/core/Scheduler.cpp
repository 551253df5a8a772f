/*
 * Runs a scene's timed work: delayed and repeating calls, delayed destruction and coroutines, all
 * advanced by step. Entries hold a raw pointer beside a handle, and step resolves the handle
 * before it uses the pointer. Cancelling only marks an entry dead, so a callback or routine can
 * cancel others without shifting the list being walked; step erases the dead ones after each walk.
 * A new routine runs at once up to its first suspension, and isDue decides when it goes on.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace hl {
namespace {
Scheduler* g_running = nullptr;
constexpr int kMaxRepeatsPerFrame = 8;
} // namespace

Scheduler* Scheduler::running() { return g_running; }

Scheduler::Scheduler() {
    invokes_.reserve(256);
    routines_.reserve(128);
    destroys_.reserve(64);
}

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.frame) r.frame.destroy();
}


void Scheduler::addInvoke(Component& owner, Thunk thunk, const MethodKey& key, float delay, float rate) {
    invokes_.push_back({&owner, owner.handle(), thunk, key, Time::time() + std::max(0.0f, delay), rate, false});
}

void Scheduler::cancelInvoke(const Component& owner, const MethodKey* key) {
    for (auto& i : invokes_)
        if (i.owner == &owner && (!key || i.key == *key)) i.dead = true;
}

bool Scheduler::isInvoking(const Component& owner, const MethodKey* key) const {
    for (auto& i : invokes_)
        if (!i.dead && i.owner == &owner && (!key || i.key == *key)) return true;
    return false;
}

RoutineId Scheduler::startRoutine(Component& owner, Routine&& routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextId_++;
    routines_.push_back({id, &owner, owner.handle(), h, false, 0});
    resume(routines_.size() - 1);
    return id;
}

RoutineId Scheduler::adoptChild(Routine::Handle child, Routine::Handle parent) {
    if (!child) return 0;
    const RoutineSlot* outer = nullptr;
    for (auto& r : routines_)
        if (r.frame == parent) outer = &r;
    if (!outer || outer->dead) {
        // The awaiting routine was stopped on its way here: what it awaits never starts.
        child.destroy();
        // Ids start at 1, so isRunning(0) is false and a wait on this child is over at once.
        return 0;
    }
    RoutineId id = nextId_++;
    // outer points into routines_, so it must not be used after this push_back, which may move the
    // slots.
    routines_.push_back({id, outer->owner, outer->handle, child, false, outer->id});
    resume(routines_.size() - 1);
    return id;
}

bool Scheduler::onStack(Routine::Handle h) const {
    for (int i = 0; i < depth_; i++)
        if (stack_[size_t(i)] == h.address()) return true;
    return false;
}

// Marks a routine stopped; its frame goes now unless it is on the stack, then when it suspends.
void Scheduler::kill(RoutineSlot& r) {
    r.dead = true;
    if (r.frame && !onStack(r.frame)) {
        r.frame.destroy();
        r.frame = {};
    }
    // The routine it awaits is part of it.
    for (auto& c : routines_)
        if (c.parent == r.id && !c.dead) kill(c);
}

void Scheduler::resume(size_t index) {
    Routine::Handle h = routines_[index].frame;
    if (depth_ >= int(stack_.size())) {
        Log::error("routine: routines nested too deep; stopping one");
        kill(routines_[index]);
        return;
    }
    // Saved and restored because resumes nest: a child routine is resumed from inside its parent's
    // resume.
    Scheduler* outer = g_running;
    g_running = this;
    stack_[size_t(depth_++)] = h.address();
    h.resume();
    depth_--;
    g_running = outer;
    // The list may have grown while it ran; look the slot up again by index (never erased mid-step).
    auto& slot = routines_[index];
    // Besides a finished routine, this catches one stopped while it ran: kill left its frame alone
    // because it was on the stack, so it is freed here.
    if (h.done() || slot.dead) {
        slot.dead = true;
        if (slot.frame) slot.frame.destroy();
        slot.frame = {};
    }
}

void Scheduler::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id && !r.dead) kill(r);
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner && !r.dead) kill(r);
}

bool Scheduler::isRunning(RoutineId id) const {
    for (auto& r : routines_)
        if (r.id == id) return !r.dead;
    return false;
}

int Scheduler::routineCount() const {
    int n = 0;
    for (auto& r : routines_) n += r.dead ? 0 : 1;
    return n;
}

void Scheduler::destroyLater(GameObject& go, float delay) {
    destroys_.push_back({&go, go.handle(), Time::time() + delay});
}

bool Scheduler::isDue(const RoutineWait& w) const {
    switch (w.kind) {
    case RoutineWait::None: return true;
    case RoutineWait::Frame: return Time::frameCount() > w.frame;
    case RoutineWait::Scaled: return Time::time() >= w.until;
    case RoutineWait::Realtime: return Time::unscaledTime() >= w.until;
    case RoutineWait::Child: return !isRunning(w.child);
    case RoutineWait::Until: return w.predicate(w.context);
    }
    return true;
}

void Scheduler::step() {
    stepping_ = true;
    // 1. Delayed and repeating calls, by the scaled clock.
    const size_t invokeCount = invokes_.size();
    // The count is taken beforehand, so a call added by a callback waits for the next step even
    // with zero delay.
    for (size_t i = 0; i < invokeCount; i++) {
        if (invokes_[i].dead) continue;
        if (!Object::resolve(invokes_[i].handle)) {
            invokes_[i].dead = true;
            continue;
        }
        // A repeating call catches up on missed turns. With due 1.0, rate 0.5 and the clock at
        // 2.25 it runs three times (1.0, 1.5, 2.0) and is next due at 2.5. Turns beyond the cap
        // stay due for the next step.
        for (int repeat = 0; repeat < kMaxRepeatsPerFrame && !invokes_[i].dead && Time::time() >= invokes_[i].due;
             repeat++) {
            // Copied because the callback may add calls and move the list. The entry is updated
            // before the call, so a one-shot callback already counts as done and can schedule
            // itself again.
            Invocation call = invokes_[i];
            if (call.rate <= 0) {
                invokes_[i].dead = true;
            } else {
                invokes_[i].due += call.rate;
            }
            call.thunk(call.owner, call.key);
            if (!Object::resolve(call.handle)) break;
        }
    }
    std::erase_if(invokes_, [](const Invocation& i) { return i.dead; });

    // 2. Delayed destruction.
    for (auto& d : destroys_)
        if (d.go && Time::time() >= d.due) {
            // With no delay given, destroy only queues the object; flushDestroyed frees it.
            if (Object::resolve(d.handle)) d.go->scene().destroy(*d.go);
            d.go = nullptr;
        }
    std::erase_if(destroys_, [](const PendingDestroy& d) { return d.go == nullptr; });

    // 3. Routines whose wait is over.
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; i++) {
        auto& r = routines_[i];
        if (r.dead) continue;
        if (!Object::resolve(r.handle)) {
            kill(r);
            continue;
        }
        if (isDue(r.frame.promise().wait)) resume(i);
    }
    // A slot goes only once its frame has been freed; erasing it earlier would leak the frame.
    std::erase_if(routines_, [](const RoutineSlot& r) { return r.dead && !r.frame; });
    stepping_ = false;
}

void Scheduler::forget(const Component& owner) {
    cancelInvoke(owner, nullptr);
    stopRoutines(owner);
}

} // namespace hl
