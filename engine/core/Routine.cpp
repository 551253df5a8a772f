/*
 * Provides the storage for coroutine frames and the awaiters that suspend a routine. The wait
 * functions describe a wait, and await_suspend stores it in the routine's promise. Awaiting
 * another routine instead passes it to the running Scheduler and stores the child's id.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <new>
#include <vector>

namespace hl {
namespace {
// Coroutine frames of routines are small and made often (a hint, a blink); recycle them.
constexpr std::size_t kBlock = 512;
struct FramePool {
    std::vector<void*> free;
    ~FramePool() {
        for (void* p : free) ::operator delete(p);
    }
};
FramePool& pool() {
    static FramePool p;
    return p;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    // Small requests are rounded up to kBlock, so any recycled block fits any of them. operator
    // delete must apply the same size test, or blocks of other sizes would enter the pool.
    if (size <= kBlock) {
        auto& p = pool();
        if (!p.free.empty()) {
            void* b = p.free.back();
            p.free.pop_back();
            return b;
        }
        return ::operator new(kBlock);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* ptr, std::size_t size) {
    if (size <= kBlock) {
        pool().free.push_back(ptr);
        return;
    }
    ::operator delete(ptr);
}

// Returning from here takes the coroutine to its final suspend point, so the exception does not
// reach the code that resumed it.
void Routine::promise_type::unhandled_exception() {
    Log::error("routine: an exception escaped a routine; it is stopped");
}

void Routine::await_suspend(Handle parent) {
    Scheduler* s = Scheduler::running();
    if (!s) {
        // Awaited outside the scheduler: nothing can resume it, so run it to its end here.
        Log::error("routine: a routine was awaited outside a running routine");
        return;
    }
    // release empties this Routine, so its destructor will not destroy the adopted frame.
    RoutineId child = s->adoptChild(release(), parent);
    parent.promise().wait = {RoutineWait::Child, 0, child, 0, nullptr, nullptr};
}

void RoutineAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait w = wait;
    // The clock is read at suspension, not when the awaiter was made: 2 seconds awaited at time 10
    // gives until = 12.
    if (w.kind == RoutineWait::Scaled) w.until += Time::time();
    if (w.kind == RoutineWait::Realtime) w.until += Time::unscaledTime();
    w.frame = Time::frameCount();
    h.promise().wait = w;
}

RoutineAwaiter waitForSeconds(float seconds) { return {{RoutineWait::Scaled, seconds, 0, 0, nullptr, nullptr}}; }
RoutineAwaiter waitForSecondsRealtime(float seconds) {
    return {{RoutineWait::Realtime, seconds, 0, 0, nullptr, nullptr}};
}
RoutineAwaiter nextFrame() { return {{RoutineWait::Frame, 0, 0, 0, nullptr, nullptr}}; }
RoutineAwaiter waitUntil(bool (*predicate)(void*), void* context) {
    return {{RoutineWait::Until, 0, 0, 0, predicate, context}};
}

} // namespace hl
