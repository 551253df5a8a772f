#include "world/MineField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "world/Mine.h"

#include <array>
#include <cmath>

namespace hl {

namespace {
constexpr float kSameRow = 0.5f; // mines this near each other along the road are one row

struct Slot {
    Mine* mine = nullptr;
    float z = 0, x = 0;
};

bool out(const Slot& s) { return !s.mine->gameObject().activeSelf(); }
} // namespace

// Off then on again, so a mine drawn in re-arms even if it was out before.
void MineField::onEnable() {
    for (auto& ref : mines) {
        Mine* mine = ref.get();
        if (!mine) continue;
        mine->gameObject().setActive(false);
        if (Random::range(0, 2) == 1) mine->gameObject().setActive(true);
    }
    keepAWayThrough();
}

// A row mined in every lane, or a row whose gaps are two lanes or more from those of the row before
// (nine metres behind it), cannot be ridden through by anyone: one mine more is left out there.
void MineField::keepAWayThrough() {
    std::array<Slot, kMaxMines> slots;
    int n = 0;
    for (auto& ref : mines) {
        Mine* mine = ref.get();
        if (!mine) continue;
        if (n == kMaxMines) return;
        const glm::vec3 p = mine->transform().localPosition();
        slots[size_t(n++)] = {mine, p.z, p.x};
    }
    // Rows front to back, each left to right (the authored order, whatever it is).
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0; j--) {
            const Slot& a = slots[size_t(j - 1)];
            const Slot& b = slots[size_t(j)];
            const bool sameRow = std::fabs(a.z - b.z) < kSameRow;
            if (sameRow ? a.x <= b.x : a.z < b.z) break;
            std::swap(slots[size_t(j - 1)], slots[size_t(j)]);
        }
    int previous = -1, previousCount = 0;
    for (int start = 0; start < n;) {
        int count = 1;
        while (start + count < n && std::fabs(slots[size_t(start + count)].z - slots[size_t(start)].z) < kSameRow) count++;
        auto openBefore = [&](int lane) {
            if (previous < 0) return true;
            for (int j = lane - 1; j <= lane + 1; j++)
                if (j >= 0 && j < previousCount && out(slots[size_t(previous + j)])) return true;
            return false;
        };
        bool way = false;
        int candidates = 0;
        for (int lane = 0; lane < count; lane++) {
            if (!openBefore(lane)) continue;
            candidates++;
            if (out(slots[size_t(start + lane)])) way = true;
        }
        if (!way && candidates > 0) {
            // One of the lanes a rider can reach from the row before, at random.
            int pick = Random::range(0, candidates);
            for (int lane = 0; lane < count; lane++) {
                if (!openBefore(lane)) continue;
                if (pick-- == 0) {
                    slots[size_t(start + lane)].mine->gameObject().setActive(false);
                    break;
                }
            }
        }
        previous = start;
        previousCount = count;
        start += count;
    }
}

} // namespace hl
