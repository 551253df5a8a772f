// Ray casts and box overlaps. Both see triggers; both filter by the hit collider's layer.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <limits>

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

// How far apart two boxes are along the axis that parts them most (negative: how deep they
// overlap along the axis they overlap least), by the separating axes: the six face normals and
// the nine edge crossings. `offset` is from a's centre to b's; each box's axes are its columns.
// Stops at the first axis that parts them by more than `enough`.
float boxes_gap(const glm::vec3& offset, const glm::mat3& a, const glm::vec3& ha, const glm::mat3& b,
                const glm::vec3& hb, float enough) {
    float gap = -std::numeric_limits<float>::infinity();
    auto along = [&](glm::vec3 axis) {
        if (gap > enough) return;
        const float length = glm::length(axis);
        if (length < 1e-5f) return; // parallel edges: a face normal decides
        axis /= length;
        const float ra = ha.x * std::abs(glm::dot(a[0], axis)) + ha.y * std::abs(glm::dot(a[1], axis)) +
                         ha.z * std::abs(glm::dot(a[2], axis));
        const float rb = hb.x * std::abs(glm::dot(b[0], axis)) + hb.y * std::abs(glm::dot(b[1], axis)) +
                         hb.z * std::abs(glm::dot(b[2], axis));
        gap = std::max(gap, std::abs(glm::dot(offset, axis)) - ra - rb);
    };
    for (int i = 0; i < 3; i++) {
        along(a[i]);
        along(b[i]);
    }
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) along(glm::cross(a[i], b[j]));
    return gap;
}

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

namespace hl {

bool PhysicsWorld::broadphaseBounds(const BoxCollider& c, glm::vec3& min, glm::vec3& max) const {
    if (c.world_ != this) return false;
    const btCollisionObject* o = c.childIndex_ >= 0 && c.body_ ? static_cast<const btCollisionObject*>(c.body_->body_.get())
                                                              : c.object_.get();
    const btBroadphaseProxy* proxy = o ? o->getBroadphaseHandle() : nullptr;
    if (!proxy) return false;
    min = toGlm(proxy->m_aabbMin);
    max = toGlm(proxy->m_aabbMax);
    return true;
}

bool PhysicsWorld::rayMayHit(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             const BoxCollider& c) const {
    btVector3 from, to;
    float length = 0;
    if (!ray_ends(origin, direction, maxDistance, from, to, length)) return false;
    glm::vec3 lo, hi;
    if (!broadphaseBounds(c, lo, hi)) return false;
    // The very test the ray's callback puts each candidate to before Bullet looks at its shape.
    return segmentHitsAabb(from, to, toBt(lo), toBt(hi));
}

PhysicsWorld::Overlap PhysicsWorld::boxOverlaps(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, uint32_t layerMask,
                                                const BoxCollider& c) const {
    if (!in_mask(c, layerMask)) return Overlap::No;
    glm::vec3 lo, hi;
    if (!broadphaseBounds(c, lo, hi)) return Overlap::No;
    if (!std::isfinite(center.x + center.y + center.z + halfExtents.x + halfExtents.y + halfExtents.z))
        return Overlap::No;
    // The query box's own broadphase box, as the overlap test makes it, with room for rounding:
    // apart from that, Bullet never looks at the pair.
    constexpr float kSlack = 0.01f;
    const glm::quat q = glm::normalize(rotation);
    const glm::mat3 r = glm::mat3_cast(q);
    const glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    const glm::vec3 reach = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z + glm::vec3(kSlack);
    if (glm::any(glm::lessThan(hi, center - reach)) || glm::any(glm::greaterThan(lo, center + reach)))
        return Overlap::No;
    // The centre of the collider's box where Bullet has it: inside the query box, the two overlap.
    btTransform placed;
    if (c.childIndex_ >= 0 && c.body_) {
        const btRigidBody& body = *c.body_->body_;
        placed = body.getWorldTransform();
        if (body.getCollisionShape() == c.body_->shape_.get())
            placed = placed * c.body_->shape_->getChildTransform(c.childIndex_);
    } else {
        placed = c.object_->getWorldTransform();
    }
    // Bullet's boxes are rounded: the box shrunk by its margin, grown again by a ball of that
    // radius. So the shrunk boxes overlapping means the shapes do, and the whole boxes apart means
    // they do not; only between the two is Bullet's answer needed.
    const float queryMargin = std::min(0.04f, 0.1f * std::min(h.x, std::min(h.y, h.z)));
    const glm::vec3 half = toGlm(c.shape_->getHalfExtentsWithMargin());
    const float margin = float(c.shape_->getMargin());
    const glm::mat3 other = glm::mat3_cast(toGlm(placed.getRotation()));
    const glm::vec3 offset = toGlm(placed.getOrigin()) - center;
    if (boxes_gap(offset, r, h, other, half, kSlack) > kSlack) return Overlap::No;
    if (boxes_gap(offset, r, h - glm::vec3(queryMargin), other, half - glm::vec3(margin), -kSlack) < -kSlack)
        return Overlap::Yes;
    return Overlap::Maybe;
}

} // namespace hl
