#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace hl {

// The object `kept` refers to; when it is empty (never found, or destroyed since), the scene's
// first T, active or not, is looked up and kept for the next call. Null when the scene has none.
template <class T> T* findKept(const Scene& scene, Ref<T>& kept) {
    if (T* t = kept.get()) return t;
    kept.reset(scene.findObjectOfType<T>(true));
    return kept.get();
}

} // namespace hl
