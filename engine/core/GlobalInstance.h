#pragma once
#include <cstddef>
#include <functional>

namespace hl {

// When a missing global instance is a wiring fault. The game says so while a run is on: the menus
// and the tests build scenes where some managers are legitimately absent.
class GlobalInstances {
public:
    using Condition = std::function<bool()>;
    static void requireWhile(Condition condition); // empty: never required (the default)
    static bool required();
    // Logs the first miss of `name` since it was last registered, and counts it among the errors.
    static void reportMissing(const char* name, bool& reported);
};

// A class name as a template argument, so each global instance names itself in the log.
template <size_t N> struct GlobalName {
    constexpr GlobalName(const char (&s)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    char text[N];
};

// The one way to a global instance. A manager derives from GlobalInstance<Itself, "Itself"> and
// registers itself when it wakes; callers ask Instance() where it must be there (missing during a
// run it is logged once and counted in the dump's errors) and MaybeInstance() where its absence is
// part of the design (a dump writer, a menu built without a road, a test scene).
template <class T, GlobalName Name> class GlobalInstance {
public:
    static T* Instance() {
        if (!instance_ && GlobalInstances::required()) GlobalInstances::reportMissing(Name.text, reported_);
        return instance_;
    }
    static T* MaybeInstance() { return instance_; }

protected:
    void registerInstance(T* self) {
        instance_ = self;
        reported_ = false;
    }
    void unregisterInstance(const T* self) {
        if (instance_ == self) instance_ = nullptr;
    }
    bool isRegisteredInstance(const T* self) const { return instance_ == self; }

private:
    static inline T* instance_ = nullptr;
    static inline bool reported_ = false;
};

} // namespace hl
