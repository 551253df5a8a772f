#pragma once
#include "engine/core/Object.h"

#include <cstddef>

namespace hl {

// A reference to another object that reads as empty once that object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    Ref(T& p) { reset(&p); }

    void reset(T* p = nullptr) {
        ptr_ = p;
        handle_ = p ? static_cast<const Object*>(p)->handle() : ObjectHandle{};
    }
    T* get() const { return ptr_ && Object::resolve(handle_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_;
};

} // namespace hl
