#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstring>
#include <vector>

namespace hl {

class Component;
class GameObject;

// A member function used as the name of a delayed call.
struct MethodKey {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const MethodKey&) const = default;

    template <class C> static MethodKey of(void (C::*m)()) {
        static_assert(sizeof(m) <= 16);
        MethodKey k;
        std::memcpy(k.bytes.data(), &m, sizeof(m));
        return k;
    }
};

// Delayed calls, repeating calls, delayed destruction and routines of one scene. Stepped once per
// frame after the updates; nothing here allocates once its lists have grown to their working size.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    using Thunk = void (*)(Component*, const MethodKey&);
    void addInvoke(Component& owner, Thunk thunk, const MethodKey& key, float delay, float rate);
    void cancelInvoke(const Component& owner, const MethodKey* key); // key nullptr: all of owner's
    bool isInvoking(const Component& owner, const MethodKey* key) const;

    RoutineId startRoutine(Component& owner, Routine&& routine);
    RoutineId adoptChild(Routine::Handle child, Routine::Handle parent);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    bool isRunning(RoutineId id) const;
    int routineCount() const;

    void destroyLater(GameObject& go, float delay);

    // Runs what is due: invokes by the scaled clock, routines by their wait.
    void step();
    // A component is going away: drop everything it owns.
    void forget(const Component& owner);

    // The scheduler resuming a routine right now (for awaiting a child routine).
    static Scheduler* running();

private:
    struct Invocation {
        Component* owner;
        ObjectHandle handle;
        Thunk thunk;
        MethodKey key;
        float due;
        float rate; // < 0: once
        bool dead;
    };
    struct RoutineSlot {
        RoutineId id;
        Component* owner;
        ObjectHandle handle;
        Routine::Handle frame;
        bool dead;
        RoutineId parent = 0; // the routine awaiting this one; it stops with it
    };
    struct PendingDestroy {
        GameObject* go;
        ObjectHandle handle;
        float due;
    };
    void resume(size_t index);
    bool isDue(const RoutineWait& w) const;
    bool onStack(Routine::Handle h) const;
    void kill(RoutineSlot& r);

    std::vector<Invocation> invokes_;
    std::vector<RoutineSlot> routines_;
    std::vector<PendingDestroy> destroys_;
    RoutineId nextId_ = 1;
    bool stepping_ = false;
    // Frames being resumed right now (a parent resumes its child inside its own resume).
    std::array<void*, 16> stack_{};
    int depth_ = 0;
};

} // namespace hl
