// Ray casts and box overlaps. Both see triggers; both filter by the hit collider's layer.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorldBullet.h"

#include <algorithm>

namespace hl {

namespace {

// Long enough for any road; keeps Bullet's arithmetic finite.
constexpr float kMaxRayLength = 1.0e5f;

// The range test comes before the shift, which is undefined for a negative count or one of 32 and
// up. Mask 5 lets layers 0 and 2 through; layer 40 is refused.
bool in_mask(const BoxCollider& c, uint32_t mask) {
    int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// Works in two modes. For the nearest hit, each accepted hit shortens the ray, so Bullet can skip
// what lies behind it. With `all` set, the closest fraction stays at 1 and nothing is cut off.
struct RayCallback : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    float length = 0;
    uint32_t mask = 0;
    std::vector<RaycastHit>* all = nullptr; // every hit, or only the nearest into `nearest`
    RaycastHit nearest;

    // Takes the place of Bullet's group and mask test. Layers wait until a hit names its collider,
    // because the boxes of one body can be on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return segmentHitsAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex. Without shape info,
        // -1 makes colliderOf fall back to the first child, which is the right one for a body of a
        // single box.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        BoxCollider* c = PhysicsWorld::colliderOf(r.m_collisionObject, child);
        // A refused hit returns the fraction unchanged, so it does not hide colliders behind it.
        if (!c || !in_mask(*c, mask)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        hit.gameObject = &c->gameObject();
        hit.rigidbody = c->attachedRigidbody();
        hit.point = toGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = glm::normalize(toGlm(n));
        // The fraction is a share of the whole ray: 0.25 of a ray 40 long is a distance of 10.
        hit.distance = float(r.m_hitFraction) * length;
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        // hasHit() tests this pointer. It stays null when collecting all hits, so raycastAll must
        // go by the list instead.
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        nearest = hit;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    uint32_t mask = 0;
    std::vector<Collider*>* out = nullptr;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: Bullet also reports points that are near but not touching.
        if (p.getDistance() > 0) return 0;
        // The query box can come as either object, and the child index has to be taken from the
        // other side.
        bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObject* o = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        BoxCollider* c = PhysicsWorld::colliderOf(o, queryFirst ? index1 : index0);
        if (!c || !in_mask(*c, mask)) return 0;
        // One pair can give several contact points, so the list is searched before adding.
        if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};

// The ray's end points, or false when the ray is empty or malformed.
bool ray_ends(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, btVector3& from,
              btVector3& to, float& length) {
    float dl = glm::length(direction);
    // Written as negated comparisons so that NaN fails too. An infinite maxDistance passes and is
    // capped below.
    if (!(dl > 1e-8f) || !(maxDistance > 0) || !std::isfinite(dl)) return false;
    // One sum tests all three numbers, since a NaN or infinity in any of them makes it non-finite.
    if (!std::isfinite(origin.x + origin.y + origin.z)) return false;
    length = std::min(maxDistance, kMaxRayLength);
    from = toBt(origin);
    // The direction need not have unit length: (0,0,2) with a distance of 10 ends 10 away, not 20.
    to = toBt(origin + direction / dl * length);
    return true;
}

} // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& out) {
    RayCallback cb;
    if (!ray_ends(origin, direction, maxDistance, cb.from, cb.to, cb.length)) return false;
    cb.mask = layerMask;
    // Nothing is synced first, so queries find objects where Bullet last had them; a transform
    // moved since then counts from the next syncFromTransforms.
    bt_->world.rayTest(cb.from, cb.to, cb);
    if (!cb.hasHit()) return false;
    // `out` is written only on a hit; after a miss it keeps what the caller had in it.
    out = cb.nearest;
    return true;
}

int PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             uint32_t layerMask, std::vector<RaycastHit>& out) {
    // Cleared before the ray is checked, so a malformed ray leaves an empty list and not old hits.
    out.clear();
    RayCallback cb;
    if (!ray_ends(origin, direction, maxDistance, cb.from, cb.to, cb.length)) return 0;
    cb.mask = layerMask;
    cb.all = &out;
    bt_->world.rayTest(cb.from, cb.to, cb);
    // A compound body can report one collider twice (entry through two children); keep the nearest.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
              out.end());
    return int(out.size());
}

int PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             uint32_t layerMask, std::vector<Collider*>& out) {
    out.clear();
    if (!std::isfinite(center.x + center.y + center.z + halfExtents.x + halfExtents.y + halfExtents.z)) {
        Log::warning("physics: overlapBox with a non-finite box ignored");
        return 0;
    }
    // Every call reshapes the same box and moves the same object, so two overlap queries must not
    // run at once.
    resizeBox(bt_->queryBox, halfExtents);
    bt_->queryObject.setWorldTransform(btTransform(toBt(glm::normalize(rotation)), toBt(center)));
    OverlapCallback cb;
    cb.query = &bt_->queryObject;
    cb.mask = layerMask;
    cb.out = &out;
    bt_->world.contactTest(&bt_->queryObject, cb);
    return int(out.size());
}

} // namespace hl
