/*
 * Edits the symmetric layer table, one bit per pair in each direction.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/core/Log.h"

namespace hl {

void LayerCollisionMatrix::set(int a, int b, bool collide) {
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
        Log::error("physics: layer collision %d x %d out of range 0..31", a, b);
        return;
    }
    if (collide) {
        // Both rows change together so that collides(a, b) and collides(b, a) agree; set(2, 5,
        // true) sets bit 5 of row 2 and bit 2 of row 5.
        rows_[std::size_t(a)] |= 1u << b;
        rows_[std::size_t(b)] |= 1u << a;
    } else {
        rows_[std::size_t(a)] &= ~(1u << b);
        rows_[std::size_t(b)] &= ~(1u << a);
    }
}

} // namespace hl
