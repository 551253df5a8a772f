#pragma once
#include <cstdint>

namespace hl {

// Generational handle of a live object: the slot is reused after destruction, the generation is not.
struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

// Base of GameObject and Component: registers itself in a global slot table so Ref<T> can tell
// whether it still exists.
class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object with its own handle (copies of templates).
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }

    ObjectHandle handle() const { return handle_; }
    // The object behind a handle, or nullptr once it is destroyed.
    static Object* resolve(ObjectHandle h);
    static int liveCount();

private:
    ObjectHandle handle_;
};

} // namespace hl
