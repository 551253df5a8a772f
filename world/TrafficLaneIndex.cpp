/*
 * Sorts the world's collider boxes into strips by x, each ordered by minZ, so that a query can
 * binary-search the strips it touches instead of scanning all boxes. The lanes fix the strips, and
 * refresh refills them when the world's bounds version differs from the stored one.
 */
#include "world/TrafficLaneIndex.h"

#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace hl {

void TrafficLaneIndex::setLanes(const std::vector<float>& laneX) {
    if (laneX == laneX_ && !strips_.empty()) return;
    laneX_ = laneX;
    edges_.clear();
    for (size_t i = 0; i + 1 < laneX_.size(); i++) edges_.push_back((laneX_[i] + laneX_[i + 1]) / 2);
    strips_.resize(std::max<size_t>(laneX_.size(), 1));
    for (auto& strip : strips_) strip.reserve(kReserved);
    longest_.assign(strips_.size(), 0);
    builtAt_ = 0;
}

size_t TrafficLaneIndex::firstStrip(float x) const {
    // With edges at -2 and 2, x = 0 gives strip 1; an x exactly on an edge gives the strip to its
    // right.
    return size_t(std::upper_bound(edges_.begin(), edges_.end(), x) - edges_.begin());
}

void TrafficLaneIndex::refresh(PhysicsWorld& world) {
    if (strips_.empty()) setLanes({});
    if (builtAt_ == world.boundsVersion()) return;
    builtAt_ = world.boundsVersion();
    builds_++;
    for (auto& strip : strips_) strip.clear();
    unplaced_.clear();
    std::fill(longest_.begin(), longest_.end(), 0.0f);
    for (BoxCollider* c : world.colliders()) {
        glm::vec3 lo, hi;
        if (!world.broadphaseBounds(*c, lo, hi)) continue;
        if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
            unplaced_.push_back(c);
            continue;
        }
        const Entry e{lo.z, hi.z, lo.x, hi.x, lo.y, hi.y, c};
        // Into every strip the box reaches (a slab of road reaches them all).
        for (size_t s = firstStrip(lo.x - kSlack); s < strips_.size(); s++) {
            if (s > 0 && edges_[s - 1] > hi.x + kSlack) break;
            strips_[s].push_back(e);
            // anyNear starts its search this far before the query, so a long box that begins
            // earlier but reaches in is still found.
            longest_[s] = std::max(longest_[s], hi.z - lo.z);
        }
    }
    for (auto& strip : strips_)
        std::sort(strip.begin(), strip.end(), [](const Entry& a, const Entry& b) { return a.minZ < b.minZ; });
}

} // namespace hl
