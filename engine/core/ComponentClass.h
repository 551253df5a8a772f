#pragma once
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace hl {

// What the engine knows about one concrete component class, shared by all its instances:
//  - the per-frame hooks it overrides, found at compile time when it is added with
//    addComponent<T>(); the scene keeps one call list per hook, so a frame visits only the
//    components that have something to do in it;
//  - the outcome of each type test (getComponent<T>, componentCast<T>) asked of it: the answer
//    depends on the class alone, so dynamic_cast runs once per class and query, not per call.
struct ComponentClass {
    uint8_t frameHooks = kAllFrameHooks;

    enum CastResult : int8_t { kUnknown = 0, kNo = 1, kYes = 2 };
    CastResult knownCast(size_t queryId) const {
        return queryId < casts_.size() ? CastResult(casts_[queryId]) : kUnknown;
    }
    void learnCast(size_t queryId, bool yes);

    explicit ComponentClass(uint8_t hooks) : frameHooks(hooks) { casts_.reserve(64); }

private:
    std::vector<int8_t> casts_;
};

namespace detail {

// Whether T, or a class between it and Component, declares the hook. A declaration the test
// cannot see (private, hidden by an overload, ambiguous) counts as an override: the hook is then
// called as before, which costs a visit and never changes what happens.
template <class T> constexpr bool declaresFixedUpdate() {
    if constexpr (requires { &T::fixedUpdate; })
        return !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T> constexpr bool declaresUpdate() {
    if constexpr (requires { &T::update; })
        return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    else
        return true;
}
template <class T> constexpr bool declaresLateUpdate() {
    if constexpr (requires { &T::lateUpdate; })
        return !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    else
        return true;
}

size_t nextCastQueryId();
template <class T> size_t castQueryId() {
    static const size_t id = nextCastQueryId();
    return id;
}

} // namespace detail

// The per-frame hooks a concrete component class overrides, as a FrameHook bit mask.
template <class T> constexpr uint8_t frameHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    return uint8_t((detail::declaresFixedUpdate<T>() ? frameHookBit(FrameHook::FixedUpdate) : 0) |
                   (detail::declaresUpdate<T>() ? frameHookBit(FrameHook::Update) : 0) |
                   (detail::declaresLateUpdate<T>() ? frameHookBit(FrameHook::LateUpdate) : 0));
}

template <class T> ComponentClass& componentClassOf() {
    static ComponentClass info(frameHooksOf<T>());
    return info;
}

// dynamic_cast<T*>(c) for a component, answered from its class's record after the first time.
template <class T> T* componentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        ComponentClass* k = c->componentClass();
        if (!k) return dynamic_cast<T*>(c);
        const size_t id = detail::castQueryId<T>();
        switch (k->knownCast(id)) {
        case ComponentClass::kNo:
            return nullptr;
        case ComponentClass::kYes:
            // A class that passed the test once always does; a plain downcast then gives the same
            // pointer (interfaces beside Component still need the cross-cast).
            if constexpr (requires { static_cast<T*>(std::declval<Component*>()); })
                return static_cast<T*>(c);
            else
                return dynamic_cast<T*>(c);
        default: {
            T* t = dynamic_cast<T*>(c);
            k->learnCast(id, t != nullptr);
            return t;
        }
        }
    }
}

} // namespace hl
