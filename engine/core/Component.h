#pragma once
#include "engine/core/Collision.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

#include <string>

namespace hl {

class GameObject;
class Transform;
class Scene;
struct ComponentClass;

// The hooks the engine calls every frame (or fixed step) on every component that has them.
enum class FrameHook : uint8_t { FixedUpdate, Update, LateUpdate };
constexpr int kFrameHookCount = 3;
constexpr uint8_t frameHookBit(FrameHook h) { return uint8_t(1u << unsigned(h)); }
constexpr uint8_t kAllFrameHooks = (1u << kFrameHookCount) - 1;

// A behaviour on a game object. The engine calls the hooks; a component overrides those it needs.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    bool compareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;

    // Hooks, in the order the engine calls them. Each frame the scene calls fixedUpdate, update
    // and lateUpdate only on the components whose class declares them (engine/core/ComponentClass.h),
    // in the order the components were added.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // Delayed calls named by member function, in scaled time. They live until cancelled or the
    // object is destroyed.
    template <class C> void invoke(void (C::*method)(), float delay) {
        schedule(&thunk<C>, MethodKey::of(method), delay, -1);
    }
    template <class C> void invokeRepeating(void (C::*method)(), float delay, float rate) {
        schedule(&thunk<C>, MethodKey::of(method), delay, rate);
    }
    template <class C> void cancelInvoke(void (C::*method)()) {
        auto k = MethodKey::of(method);
        cancelInvokeKey(&k);
    }
    void cancelInvoke() { cancelInvokeKey(nullptr); }
    template <class C> bool isInvoking(void (C::*method)()) const {
        auto k = MethodKey::of(method);
        return isInvokingKey(&k);
    }
    bool isInvoking() const { return isInvokingKey(nullptr); }

    // Timed routines; they stop when the object is deactivated or destroyed.
    RoutineId startRoutine(Routine&& routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Engine side.
    bool started() const { return started_; }
    uint64_t creationIndex() const { return creationIndex_; }
    // The record of this component's concrete class (engine/core/ComponentClass.h); set by
    // addComponent<T>(), copied with the component.
    ComponentClass* componentClass() const { return class_; }
    uint8_t frameHooks() const;
    // Bumped whenever a component is marked destroyed, the moment getComponent stops finding it;
    // caches of what the hierarchy holds (a UI node's canvas) compare against it.
    static uint64_t destructionEpoch() { return destructionEpoch_; }

private:
    friend class GameObject;
    friend class Scene;
    template <class C> static void thunk(Component* c, const MethodKey& k) {
        void (C::*m)();
        std::memcpy(&m, k.bytes.data(), sizeof(m));
        (static_cast<C*>(c)->*m)();
    }
    void markDestroyed() {
        destroyed_ = true;
        destructionEpoch_++;
    }
    void schedule(Scheduler::Thunk t, const MethodKey& k, float delay, float rate);
    void cancelInvokeKey(const MethodKey* k);
    bool isInvokingKey(const MethodKey* k) const;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // onEnable called and onDisable not yet
    bool destroyed_ = false;
    uint64_t creationIndex_ = 0;
    Component* (*cloner_)(const Component&) = nullptr;
    ComponentClass* class_ = nullptr;
    void* bucket_ = nullptr; // the scene's type index entry
    size_t bucketSlot_ = 0;
    size_t hookSlots_[kFrameHookCount] = {}; // places in the scene's per-hook lists
    static inline uint64_t destructionEpoch_ = 0;
};

// The base of colliders; engine/physics supplies the real ones.
class Collider : public Component {
public:
    bool isTrigger = false;
};

} // namespace hl
