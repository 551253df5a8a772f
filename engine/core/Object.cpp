/*
 * Keeps the global table that tells whether a handle still names a live object. Constructing an
 * Object takes a freed slot or appends one, and destroying it empties the slot for reuse.
 */
#include "engine/core/Object.h"

#include <vector>

namespace hl {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    int live = 0;
    SlotTable() {
        slots.reserve(1 << 16);
        slots.push_back({}); // slot 0 is never used, so a default handle never resolves
    }
};
SlotTable& table() {
    static SlotTable t;
    return t;
}
} // namespace

Object::Object() {
    auto& t = table();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = uint32_t(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot].object = this;
    handle_ = {slot, t.slots[slot].generation};
    t.live++;
}

Object::~Object() {
    auto& t = table();
    auto& s = t.slots[handle_.slot];
    s.object = nullptr;
    // Outdates the handles given out so far: a handle {5, 1} stops resolving once slot 5 moves to
    // generation 2, even when a new object takes the slot.
    s.generation++;
    t.free.push_back(handle_.slot);
    t.live--;
}

Object* Object::resolve(ObjectHandle h) {
    auto& t = table();
    if (h.slot == 0 || h.slot >= t.slots.size()) return nullptr;
    auto& s = t.slots[h.slot];
    return s.generation == h.generation ? s.object : nullptr;
}

int Object::liveCount() { return table().live; }

} // namespace hl
