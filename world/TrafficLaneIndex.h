#pragma once
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace hl {

class BoxCollider;

// Every collider of the physics world where Bullet's broadphase has it, lane by lane and in order
// along the road. The traffic's look-ahead and placement ask it which colliders could matter to a
// query and leave Bullet out when none could, so a free road costs a few comparisons instead of a
// ray or a box test. Built again at the first question after the world's boxes may have moved.
class TrafficLaneIndex {
public:
    // The lanes' centres along x, left to right; two lanes' strips meet halfway between them.
    void setLanes(const std::vector<float>& laneX);

    // Calls `visit(collider)` for each collider whose broadphase box may reach the box [lo, hi]
    // (and for some beyond it), until one returns true; returns whether one did.
    template <class Visit> bool anyNear(PhysicsWorld& world, glm::vec3 lo, glm::vec3 hi, Visit&& visit) {
        refresh(world);
        for (BoxCollider* c : unplaced_)
            if (visit(*c)) return true;
        lo -= glm::vec3(kSlack);
        hi += glm::vec3(kSlack);
        for (size_t s = firstStrip(lo.x); s < strips_.size(); s++) {
            if (s > 0 && edges_[s - 1] > hi.x) break;
            const std::vector<Entry>& strip = strips_[s];
            // Ordered by where each box starts; none is longer than `longest`.
            auto it = std::lower_bound(strip.begin(), strip.end(), lo.z - longest_[s],
                                       [](const Entry& e, float z) { return e.minZ < z; });
            for (; it != strip.end() && it->minZ <= hi.z; ++it) {
                const Entry& e = *it;
                if (e.maxZ < lo.z || e.maxX < lo.x || e.minX > hi.x || e.maxY < lo.y || e.minY > hi.y) continue;
                if (visit(*e.collider)) return true;
            }
        }
        return false;
    }

    // How often it was built (for the benchmarks).
    long builds() const { return builds_; }

private:
    static constexpr float kSlack = 0.05f;  // rounding between the callers' boxes and Bullet's
    static constexpr size_t kReserved = 512; // boxes a strip holds before it grows

    struct Entry {
        float minZ, maxZ, minX, maxX, minY, maxY;
        BoxCollider* collider;
    };
    void refresh(PhysicsWorld& world);
    size_t firstStrip(float x) const;

    std::vector<float> laneX_;
    std::vector<float> edges_;               // strip i ends at edges_[i] and the next begins there
    std::vector<std::vector<Entry>> strips_; // one per lane
    std::vector<float> longest_;             // per strip: the longest box along z
    std::vector<BoxCollider*> unplaced_;     // boxes that are not finite: asked about every time
    uint64_t builtAt_ = 0;                   // the world's bounds version it was built at
    long builds_ = 0;
};

} // namespace hl
