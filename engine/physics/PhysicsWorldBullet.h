#pragma once
#include <memory>
#include <vector>
// The Bullet objects behind a PhysicsWorld; only the physics sources include this.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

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

// The tree that ray casts and box queries descend instead of testing every object. Bullet's own
// accelerator frees a proxy when its object leaves the world and allocates one when it comes back;
// this one parks a leaving proxy far outside anything a query reaches and hands it to the next
// object that comes in, so pooled objects (bullets, traffic) that come and go allocate nothing
// once warm. It keeps no pairs of its own: the sweep-and-prune finds the pairs.
class RecyclingRayAccelerator : public btDbvtBroadphase {
public:
    static constexpr float kParkedAt = 1.0e8f; // beyond the world's extent and the longest ray

    explicit RecyclingRayAccelerator(btOverlappingPairCache* noPairs) : btDbvtBroadphase(noPairs) {
        m_deferedcollide = true;
    }
    // Proxies made up front and parked, so objects joining the world mid-run (a pooled pickup or
    // mine field coming back, a sentient's first shot) take a parked one and allocate nothing.
    // Each has a place of its own and the tree is balanced over them: boxes all in one place would
    // make a chain that every later object is inserted at the bottom of, and every query walks.
    void reserveParked(int count) {
        parked_.reserve(2 * count);
        for (int i = 0; i < count; i++) {
            const btVector3 at(kParkedAt + 2 * float(i), kParkedAt, kParkedAt);
            parked_.push_back(btDbvtBroadphase::createProxy(at, at + btVector3(1, 1, 1), 0, nullptr, 0, 0, nullptr));
        }
        m_sets[0].optimizeTopDown();
    }
    ~RecyclingRayAccelerator() override {
        for (int i = 0; i < parked_.size(); i++) btDbvtBroadphase::destroyProxy(parked_[i], nullptr);
    }
    btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user,
                                   int group, int mask, btDispatcher* dispatcher) override {
        if (parked_.size() == 0)
            return btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, dispatcher);
        btBroadphaseProxy* p = parked_[parked_.size() - 1];
        parked_.pop_back();
        p->m_clientObject = user;
        p->m_collisionFilterGroup = group;
        p->m_collisionFilterMask = mask;
        btDbvtBroadphase::setAabb(p, lo, hi, dispatcher);
        return p;
    }
    void destroyProxy(btBroadphaseProxy* p, btDispatcher* dispatcher) override {
        const btVector3 park(kParkedAt, kParkedAt, kParkedAt);
        btDbvtBroadphase::setAabb(p, park, park + btVector3(1, 1, 1), dispatcher);
        p->m_clientObject = nullptr;
        parked_.push_back(p);
    }

private:
    btAlignedObjectArray<btBroadphaseProxy*> parked_;
};

// Bullet keeps a few of the scratch arrays it fills every step private. An explicit template
// instantiation may name private members, so this hands out pointers to exactly those members,
// to reserve them up front.
template <typename Tag, typename Tag::type Member> struct BulletPrivate {
    friend constexpr typename Tag::type memberOf(Tag) { return Member; }
};
struct IslandBodiesOf {
    using type = btAlignedObjectArray<btCollisionObject*> btSimulationIslandManager::*;
    friend constexpr type memberOf(IslandBodiesOf);
};
struct IslandManifoldsOf {
    using type = btAlignedObjectArray<btPersistentManifold*> btSimulationIslandManager::*;
    friend constexpr type memberOf(IslandManifoldsOf);
};
template struct BulletPrivate<IslandBodiesOf, &btSimulationIslandManager::m_islandBodies>;
template struct BulletPrivate<IslandManifoldsOf, &btSimulationIslandManager::m_islandmanifold>;

// How much of each per-step array is reserved when the world is built. Bullet grows some of them
// to exactly the new count, so a crowd that creeps up one body or contact at a time would
// otherwise allocate on the step that first reaches each new count. Past these they still grow.
constexpr int kReservedObjects = 1024;
constexpr int kReservedBodies = 256;
constexpr int kReservedContacts = 1024;
constexpr int kReservedPairs = 4096; // a power of two, as the pair cache's hash wants

// The pair cache with its pair array and hash tables at their working size from the start. The
// tables grow only as pairs are added, so as many stand-in pairs are added and removed again.
class PresizedPairCache : public btHashedOverlappingPairCache {
public:
    PresizedPairCache() {
        constexpr int kProxies = 92; // 92 * 91 / 2 pairs is at least kReservedPairs
        btBroadphaseProxy proxies[kProxies];
        for (int i = 0; i < kProxies; i++) {
            proxies[i].m_uniqueId = i + 1;
            proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
        }
        auto eachPair = [&](auto&& f) {
            int n = 0;
            for (int i = 0; i < kProxies; i++)
                for (int j = i + 1; j < kProxies && n < kReservedPairs; j++, n++) f(proxies[i], proxies[j]);
        };
        eachPair([this](btBroadphaseProxy& a, btBroadphaseProxy& b) { addOverlappingPair(&a, &b); });
        eachPair([this](btBroadphaseProxy& a, btBroadphaseProxy& b) { removeOverlappingPair(&a, &b, nullptr); });
    }
};

// The dispatcher with room for the manifolds of every pair, query and sweep of a busy step.
class PresizedDispatcher : public btCollisionDispatcher {
public:
    explicit PresizedDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        m_manifoldsPtr.reserve(kReservedContacts);
    }
};

// The solver with its body and constraint pools reserved.
class PresizedSolver : public btSequentialImpulseConstraintSolver {
public:
    PresizedSolver() {
        m_tmpSolverBodyPool.reserve(kReservedBodies + 1); // one more: the fixed body
        m_tmpSolverContactConstraintPool.reserve(kReservedContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * kReservedContacts);
        m_tmpSolverContactRollingFrictionConstraintPool.reserve(kReservedContacts);
        m_orderTmpConstraintPool.reserve(kReservedContacts);
        m_orderFrictionConstraintPool.reserve(2 * kReservedContacts);
    }
};

// The island manager's union-find and scratch arrays reserved.
inline void reserveIslands(btSimulationIslandManager& islands) {
    btUnionFind& unionFind = islands.getUnionFind();
    unionFind.allocate(kReservedObjects); // each step resizes it to the object count
    unionFind.reset(0);
    (islands.*memberOf(IslandBodiesOf{})).reserve(kReservedObjects);
    (islands.*memberOf(IslandManifoldsOf{})).reserve(kReservedContacts);
}

// Bullet's island callback keeps its per-island lists where only its library can reach them, and
// grows them by doubling the first time an island holds more bodies or contacts. One step over a
// chain of touching bodies, before anything of the game is in the world, grows them once.
inline void warmIslandLists(btDiscreteDynamicsWorld& world) {
    constexpr int kChain = 64; // more than any island of the game holds
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia(0, 0, 0);
    box.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> chain;
    for (int i = 0; i < kChain; i++) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(0.9f * float(i), -5000, 0)); // each touches the next
        chain.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(chain.back().get());
    }
    world.stepSimulation(1.0f / 50, 0);
    for (auto& body : chain) world.removeRigidBody(body.get());
}

// The sweep-and-prune with the recycling accelerator in place of Bullet's own.
class AcceleratedAxisSweep : public bt32BitAxisSweep3 {
public:
    AcceleratedAxisSweep(const btVector3& lo, const btVector3& hi, unsigned maxHandles)
        : bt32BitAxisSweep3(lo, hi, maxHandles, &pairs_, true), accelerator_(&noPairs_) {
        m_raycastAccelerator = &accelerator_;
        accelerator_.reserveParked(kReservedObjects);
    }
    ~AcceleratedAxisSweep() override { m_raycastAccelerator = nullptr; } // not Bullet's to free

private:
    PresizedPairCache pairs_; // the base class only keeps its address until the first object comes
    btNullPairCache noPairs_;
    RecyclingRayAccelerator accelerator_;
};

struct PhysicsWorld::Bullet {
    // A sweep-and-prune broadphase with preallocated handles finds the pairs; a tree beside it
    // answers ray casts and box queries, so a ray costs about the logarithm of the object count
    // instead of a test of every object. Adding and removing objects allocates nothing once warm.
    static constexpr unsigned kMaxHandles = 16384;
    static constexpr float kWorldExtent = 1.0e6f;

    btDefaultCollisionConfiguration config;
    PresizedDispatcher dispatcher{&config};
    AcceleratedAxisSweep broadphase{btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
                                    btVector3(kWorldExtent, kWorldExtent, kWorldExtent), kMaxHandles};
    PresizedSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PhysicsPairFilter filter;
    btBoxShape queryBox{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject queryObject;

    Bullet() {
        reserveIslands(*world.getSimulationIslandManager());
        warmIslandLists(world);
    }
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
