#pragma once
// The Bullet objects behind a PhysicsWorld; only the physics sources include this.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>

namespace hl {

// What a Bullet object's user index says it is.
enum PhysicsObjectKind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };

// Every broadphase pair goes through the world's rules: layers, at least one body, not one body
// against itself.
struct PhysicsPairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return world->pairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                                  static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

struct PhysicsWorld::Bullet {
    // A sweep-and-prune broadphase with preallocated handles: adding and removing objects (pooled
    // bullets, traffic) allocates nothing. Its ray accelerator is off for the same reason; queries
    // cull by the proxies' boxes themselves.
    static constexpr unsigned kMaxHandles = 16384;
    static constexpr float kWorldExtent = 1.0e6f;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    bt32BitAxisSweep3 broadphase{btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
                                 btVector3(kWorldExtent, kWorldExtent, kWorldExtent), kMaxHandles, nullptr,
                                 true};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PhysicsPairFilter filter;
    btBoxShape queryBox{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject queryObject;
};

// Placements read from transforms.
inline Pose pose_of(const Transform& t) { return {t.position(), t.rotation()}; }

inline bool same_pose(const Pose& a, const Pose& b) {
    return glm::length(a.position - b.position) < 1e-4f &&
           std::abs(glm::dot(a.rotation, b.rotation)) > 0.999999f;
}

inline Pose collider_pose(const BoxCollider& c) {
    const Transform& t = c.transform();
    return {t.transformPoint(c.center()), t.rotation()};
}

inline glm::vec3 collider_half_extents(const BoxCollider& c) {
    return glm::abs(c.size() * c.transform().lossyScale()) * 0.5f;
}

// Segment-versus-box test for culling query candidates by their broadphase boxes.
inline bool segmentHitsAabb(const btVector3& from, const btVector3& to, const btVector3& lo,
                            const btVector3& hi) {
    btScalar t0 = 0, t1 = 1;
    for (int i = 0; i < 3; i++) {
        btScalar d = to[i] - from[i];
        if (std::abs(d) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        btScalar a = (lo[i] - from[i]) / d, b = (hi[i] - from[i]) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace hl
