#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace hl {

// Which layers collide with which: 32 x 32, symmetric, everything collides by default.
class LayerCollisionMatrix {
public:
    static constexpr int kLayers = 32;

    LayerCollisionMatrix() { reset(); }

    void reset() { rows_.fill(0xffffffffu); }
    // Out-of-range layers are ignored (and logged).
    void set(int a, int b, bool collide);
    bool collides(int a, int b) const {
        if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return false;
        return (rows_[std::size_t(a)] >> b) & 1u;
    }
    // The layers layer `a` collides with, as a mask (bit i = layer i).
    uint32_t maskOf(int a) const { return a < 0 || a >= kLayers ? 0 : rows_[std::size_t(a)]; }

private:
    std::array<uint32_t, kLayers> rows_;
};

} // namespace hl
