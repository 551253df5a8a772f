// Contacts and trigger overlaps: collected after the Bullet step, then dispatched.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace hl {

namespace {

// Solid boxes this close count as touching, as resting contact hovers around zero.
constexpr float kContactOffset = 0.01f;

// Swept hits this close to the start of a move are overlaps the start pose already had.
constexpr float kSweepStartSlop = 1e-5f;

enum ContactKind { kEnter, kStay, kExit };

bool pair_less(const PhysicsWorld::Contact& x, const PhysicsWorld::Contact& y) {
    std::less<const void*> less;
    if (x.a != y.a) return less(x.a, y.a);
    return less(x.b, y.b);
}

bool same_pair(const PhysicsWorld::Contact& x, const PhysicsWorld::Contact& y) {
    return x.a == y.a && x.b == y.b;
}

bool has_pair(const std::vector<PhysicsWorld::Contact>& sorted, const PhysicsWorld::Contact& k) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), k, pair_less);
    return it != sorted.end() && same_pair(*it, k);
}

PhysicsWorld::Contact make_contact(BoxCollider* a, BoxCollider* b, const glm::vec3& point,
                                   glm::vec3 normalTowardsA, float distance, float order) {
    if (std::less<const void*>()(b, a)) {
        std::swap(a, b);
        normalTowardsA = -normalTowardsA;
    }
    PhysicsWorld::Contact k;
    k.a = a;
    k.b = b;
    k.handleA = a->handle();
    k.handleB = b->handle();
    k.point = point;
    k.normal = normalTowardsA;
    k.distance = distance;
    k.order = order;
    k.trigger = a->isTrigger || b->isTrigger;
    return k;
}

glm::vec3 velocity_of(const BoxCollider& c) {
    return c.attachedRigidbody() ? c.attachedRigidbody()->velocity() : glm::vec3(0);
}

// Every hit of a box swept from one pose to another, culled by the broadphase boxes.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* self;
    btVector3 lo, hi;
    BoxCollider* mover;
    std::vector<PhysicsWorld::Contact>* hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self) return false;
        if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) return false;
        return world->pairAllowed(self, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // What overlapped at the start of the move was met by the step's own contacts.
        if (r.m_hitFraction <= kSweepStartSlop) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        BoxCollider* other = PhysicsWorld::colliderOf(r.m_hitCollisionObject, child);
        if (!other || other == mover) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits->push_back(
            make_contact(mover, other, toGlm(r.m_hitPointLocal), toGlm(n), 0, float(r.m_hitFraction)));
        return m_closestHitFraction; // keep going: every trigger along the way counts
    }
};

} // namespace

void PhysicsWorld::collectContacts() {
    current_.clear();
    btCollisionDispatcher& d = bt_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); i++) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); j++) {
            const btManifoldPoint& p = m->getContactPoint(j);
            BoxCollider* a = colliderOf(m->getBody0(), p.m_index0);
            BoxCollider* b = colliderOf(m->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            bool trigger = a->isTrigger || b->isTrigger;
            if (p.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            glm::vec3 point = (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())) * 0.5f;
            current_.push_back(make_contact(a, b, point, toGlm(p.m_normalWorldOnB), p.getDistance(), 0));
        }
    }
    sweepFastBodies();
    // One record per pair: the deepest point, and the earliest discovery for the enter order.
    std::sort(current_.begin(), current_.end(), [](const Contact& x, const Contact& y) {
        if (!same_pair(x, y)) return pair_less(x, y);
        return x.distance < y.distance;
    });
    size_t out = 0;
    for (size_t i = 0; i < current_.size(); i++) {
        if (out > 0 && same_pair(current_[out - 1], current_[i])) {
            current_[out - 1].order = std::min(current_[out - 1].order, current_[i].order);
            continue;
        }
        current_[out++] = current_[i];
    }
    current_.resize(out);
}

void PhysicsWorld::sweepFastBodies() {
    float sweepIndex = 1;
    for (auto* rb : bodies_) {
        if (!rb->sweep_) continue;
        float bodyStop =
            2; // fraction of the move at which a solid part of a dynamic body hit something solid
        glm::vec3 stopNormal(0); // of that hit, towards the body
        for (size_t i = 0; i < colliders_.size(); i++) {
            BoxCollider& c = *colliders_[i];
            if (c.body_ != rb) continue;
            sweepHits_.clear();
            sweepCollider(*rb, c, rb->sweepFromPosition_, rb->sweepFromRotation_);
            // Stop at the first solid thing hit; triggers before it all count.
            float firstSolid = 2;
            glm::vec3 solidNormal(0);
            for (auto& h : sweepHits_)
                if (!h.trigger && h.order < firstSolid) {
                    firstSolid = h.order;
                    solidNormal = h.a == &c ? h.normal : -h.normal;
                }
            for (auto& h : sweepHits_) {
                if (h.order > firstSolid) continue;
                h.order += sweepIndex;
                current_.push_back(h);
            }
            sweepIndex += 2;
            if (c.childIndex_ >= 0 && firstSolid < bodyStop) {
                bodyStop = firstSolid;
                stopNormal = solidNormal;
            }
        }
        // Bullet's own motion clamping works on convex shapes only, and a body is a compound: a dynamic
        // body that went through something solid is put back where it hit it and loses the part of its
        // velocity that went into the surface (no bounce, as Bullet's default restitution).
        if (!rb->kinematic_ && bodyStop <= 1) {
            btVector3 v = rb->body_->getLinearVelocity();
            btVector3 n = toBt(stopNormal);
            btScalar into = v.dot(n);
            if (into < 0) rb->body_->setLinearVelocity(v - n * into);
            btTransform& t = rb->body_->getWorldTransform();
            btVector3 from = toBt(rb->sweepFromPosition_);
            t.setOrigin(from.lerp(t.getOrigin(), bodyStop));
            rb->body_->setInterpolationWorldTransform(t);
            boundsChanged();
            bt_->world.updateSingleAabb(rb->body_.get());
            Pose object =
                Pose::fromBt(t) * Pose{rb->shapeOffsetPosition_, rb->shapeOffsetRotation_}.inverse();
            Transform& tr = rb->transform();
            tr.setPositionAndRotation(object.position, object.rotation);
            rb->syncedVersion_ = tr.version();
        }
    }
}

void PhysicsWorld::sweepCollider(Rigidbody& rb, BoxCollider& c, const glm::vec3& fromP,
                                 const glm::quat& fromQ) {
    // The collider in the Bullet body's frame (the sweep's poses are the Bullet body's).
    Pose local = Pose{rb.shapeOffsetPosition_, rb.shapeOffsetRotation_}.inverse() *
                 Pose{c.localPosition_, c.localRotation_};
    btTransform from = (Pose{fromP, fromQ} * local).toBt();
    btTransform to = (Pose::fromBt(rb.body_->getWorldTransform()) * local).toBt();
    if ((to.getOrigin() - from.getOrigin()).length2() < 1e-12f) return;

    SweepCallback cb;
    cb.world = this;
    cb.self = c.childIndex_ >= 0 ? static_cast<const btCollisionObject*>(rb.body_.get()) : c.object_.get();
    cb.mover = &c;
    cb.hits = &sweepHits_;
    btVector3 lo0, hi0, lo1, hi1;
    c.shape_->getAabb(from, lo0, hi0);
    c.shape_->getAabb(to, lo1, hi1);
    cb.lo = lo0;
    cb.lo.setMin(lo1);
    cb.hi = hi0;
    cb.hi.setMax(hi1);
    bt_->world.convexSweepTest(c.shape_.get(), from, to, cb);
}

// --- Dispatch -------------------------------------------------------------------------------------

bool PhysicsWorld::isLive(const BoxCollider* c, ObjectHandle h) const {
    if (Object::resolve(h) != static_cast<const Object*>(c)) return false;
    const GameObject& go = c->gameObject();
    return c->world_ == this && c->enabled() && go.activeInHierarchy() && !go.isDestroyed();
}

bool PhysicsWorld::contactLive(const Contact& k) const {
    return isLive(k.a, k.handleA) && isLive(k.b, k.handleB);
}

void PhysicsWorld::dispatchContacts() {
    dispatching_ = true;
    // Enters in the order they were found (swept hits along the move), then stays, then exits.
    enterOrder_.clear();
    for (uint32_t i = 0; i < current_.size(); i++)
        if (!has_pair(previous_, current_[i])) enterOrder_.push_back(i);
    std::sort(enterOrder_.begin(), enterOrder_.end(), [this](uint32_t x, uint32_t y) {
        return current_[x].order != current_[y].order ? current_[x].order < current_[y].order : x < y;
    });
    for (uint32_t i : enterOrder_)
        sendContact(current_[i], kEnter);
    for (auto& k : current_)
        if (has_pair(previous_, k)) sendContact(k, kStay);
    for (auto& k : previous_)
        if (!has_pair(current_, k)) sendContact(k, kExit);
    dispatching_ = false;

    // This step's contacts are next step's previous ones, minus those that left meanwhile.
    std::swap(previous_, current_);
    current_.clear();
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [this](const Contact& k) { return !contactLive(k); }),
                    previous_.end());
}

void PhysicsWorld::sendContact(const Contact& k, int kind) {
    for (int side = 0; side < 2; side++) {
        BoxCollider* self = side == 0 ? k.a : k.b;
        BoxCollider* other = side == 0 ? k.b : k.a;
        if (!contactLive(k)) return;
        Collision collision;
        if (!k.trigger) {
            collision.gameObject = &other->gameObject();
            collision.collider = other;
            collision.rigidbody = other->attachedRigidbody();
            collision.point = k.point;
            collision.normal = side == 0 ? k.normal : -k.normal;
            collision.relativeVelocity = velocity_of(*self) - velocity_of(*other);
            collision.layer = other->gameObject().layer();
            collision.tag = &other->gameObject().tag();
        }
        // Every enabled component of the collider's object, and of its body's object when that is
        // another one. A callback may add components or end the contact.
        GameObject* targets[2] = {&self->gameObject(), nullptr};
        if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
            targets[1] = &rb->gameObject();
        for (GameObject* go : targets) {
            if (!go) continue;
            for (size_t i = 0; i < go->components().size(); i++) {
                if (!contactLive(k)) return;
                Component* comp = go->components()[i].get();
                if (!comp->enabled()) continue;
                if (k.trigger) {
                    if (kind == kEnter)
                        comp->onTriggerEnter(*other);
                    else if (kind == kStay)
                        comp->onTriggerStay(*other);
                    else
                        comp->onTriggerExit(*other);
                } else {
                    if (kind == kEnter)
                        comp->onCollisionEnter(collision);
                    else if (kind == kStay)
                        comp->onCollisionStay(collision);
                    else
                        comp->onCollisionExit(collision);
                }
            }
        }
    }
}

void PhysicsWorld::forgetContactsOf(const BoxCollider& c) {
    // While dispatching, the lists are being walked; the liveness checks and the clean-up after
    // the dispatch drop the contact instead.
    if (dispatching_) return;
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [&c](const Contact& k) { return k.a == &c || k.b == &c; }),
                    previous_.end());
}

} // namespace hl
