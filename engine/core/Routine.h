#pragma once
#include "engine/core/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <utility>

namespace hl {

// What a suspended routine waits for.
struct RoutineWait {
    enum Kind : uint8_t { None, Frame, Scaled, Realtime, Child, Until } kind = None;
    float until = 0;                         // clock value to wake at (Scaled: Time::time, Realtime: unscaled)
    uint32_t child = 0;                      // Child: id of the routine awaited
    long frame = 0;                          // Frame: the frame it was suspended in
    bool (*predicate)(void*) = nullptr;      // Until
    void* context = nullptr;
};

// A timed routine: a C++20 coroutine started with Component::startRoutine. It runs to its first
// co_await at once, then is resumed by the scheduler when its wait is over. Frames come from a pool.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

    // co_await of another routine: starts it under the same owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept; // turns the relative wait into a due time
    void await_resume() const noexcept {}
};

// Waits in scaled seconds (stands still at time scale 0).
RoutineAwaiter waitForSeconds(float seconds);
// Waits in real seconds (goes on while paused).
RoutineAwaiter waitForSecondsRealtime(float seconds);
// Waits until the next frame.
RoutineAwaiter nextFrame();
// Waits until predicate(context) is true, tested once per frame.
RoutineAwaiter waitUntil(bool (*predicate)(void*), void* context);

// Identifies a started routine for stopRoutine; 0 is none.
using RoutineId = uint32_t;

} // namespace hl
