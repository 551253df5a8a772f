// Which colliders and bodies are in the world, and how they sit in Bullet.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace hl {

// Keeps the world's lists of bodies and colliders in step with Bullet's collision world. A
// collider sits there in one of two ways: a solid one under a body is a child of that body's
// compound, while a trigger or a bodiless one enters as its own collision object. addBody and
// removeBody detach and attach again the colliders whose owner changes, and both paths end in
// refreshBodyShape, which picks the shape and origin the Bullet body uses. Here boundsChanged()
// comes before each add, removal and box update in Bullet's world.
void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.world_ == this) return;
    if (rb.world_) rb.world_->removeBody(rb);
    // Set before the colliders are looked at, as attach() treats a body of another world as no
    // body at all.
    rb.world_ = this;
    bodies_.push_back(&rb);

    Transform& t = rb.transform();
    // The Bullet body's origin is the object's pose moved by the shape offset, not the object's
    // own origin.
    btTransform start = (pose_of(t) * Pose{rb.shapeOffsetPosition_, rb.shapeOffsetRotation_}).toBt();
    rb.body_->setWorldTransform(start);
    rb.body_->setInterpolationWorldTransform(start);
    rb.body_->clearForces();
    rb.syncedVersion_ = t.version();
    rb.sweep_ = false;
    rb.applySettings();
    boundsChanged();
    bt_->world.addRigidBody(rb.body_.get());
    boundsChanged();
    bt_->world.updateSingleAabb(rb.body_.get()); // the sweep-and-prune proxy only learns its box here

    // Colliders already in the world that belong to this body now.
    for (auto* c : colliders_) {
        if (c->body_ == &rb) continue;
        // The nearest body wins, so a collider held by a body further up moves to this one.
        // detach() and attach() leave colliders_ itself alone, so the loop can go on.
        auto* nearest = c->gameObject().getComponentInParent<Rigidbody>();
        if (nearest == &rb) {
            detach(*c);
            attach(*c);
        }
    }
    refreshBodyShape(rb);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (rb.world_ != this) return;
    boundsChanged();
    // Out of Bullet first: with no broadphase proxy left, the refreshes that detach() causes below
    // skip the pair and box updates.
    bt_->world.removeRigidBody(rb.body_.get());
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &rb));
    // Its colliders become static (or part of a body further up).
    for (auto* c : colliders_)
        if (c->body_ == &rb) detach(*c);
    // Cleared between the two loops: detach() works on the old ownership, and attach() must no
    // longer accept this body.
    rb.world_ = nullptr;
    for (auto* c : colliders_)
        if (!c->body_ && c->childIndex_ < 0 && !c->object_->getBroadphaseHandle()) attach(*c);
}

void PhysicsWorld::addCollider(BoxCollider& c) {
    if (c.world_ == this) return;
    if (c.world_) c.world_->removeCollider(c);
    c.world_ = this;
    // Listed before attach(), whose refreshBodyShape() scans colliders_ for the body's smallest
    // half extent.
    colliders_.push_back(&c);
    attach(c);
}

void PhysicsWorld::removeCollider(BoxCollider& c) {
    if (c.world_ != this) return;
    detach(c);
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
    c.world_ = nullptr;
}

// Expects a collider that is not in Bullet at the moment: nothing here removes an earlier child or
// object.
void PhysicsWorld::attach(BoxCollider& c) {
    Rigidbody* rb = c.gameObject().getComponentInParent<Rigidbody>();
    if (rb && rb->world_ != this) rb = nullptr;
    c.body_ = rb;
    c.appliedTrigger_ = c.isTrigger;
    c.appliedLayer_ = c.gameObject().layer();
    c.settingsDirty_ = false;
    c.syncedVersion_ = c.transform().version();
    resizeBox(*c.shape_, collider_half_extents(c));

    Pose pose = collider_pose(c);
    // The collider's pose in the body object's frame: unrotated, a body at (5,0,0) and a box at
    // (5,1,0) give (0,1,0).
    Pose local = rb ? pose_of(rb->transform()).inverse() * pose : Pose{};
    c.localPosition_ = local.position;
    c.localRotation_ = local.rotation;

    if (rb && !c.isTrigger) {
        rb->shape_->addChildShape(local.toBt(), c.shape_.get());
        c.childIndex_ = rb->shape_->getNumChildShapes() - 1;
        refreshBodyShape(*rb);
        return;
    }
    btCollisionObject& o = *c.object_;
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb) {
        // A trigger riding on a body: moved with it, always awake.
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet skips pairs in which neither object is active, so a sleeping trigger would miss
        // other sleeping or static objects.
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        o.forceActivationState(ISLAND_SLEEPING);
    }
    o.setWorldTransform(pose.toBt());
    o.setInterpolationWorldTransform(pose.toBt());
    boundsChanged();
    bt_->world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    boundsChanged();
    bt_->world.updateSingleAabb(&o);
    // The trigger is no child of the compound, but its size still counts towards the body's
    // smallest half extent.
    if (rb) refreshBodyShape(*rb);
}

// Outside a dispatch this also drops the collider's remembered contacts, so a pair still touching
// after a new attach() gets an enter again, with no exit before it.
void PhysicsWorld::detach(BoxCollider& c) {
    forgetContactsOf(c);
    if (c.childIndex_ >= 0 && c.body_) {
        Rigidbody& rb = *c.body_;
        int index = c.childIndex_;
        // With children 0, 1 and 2, removing 0 puts child 2 at index 0, and its collider's
        // childIndex_ must follow. Removing 2 leaves no hole, as 2 < 2 fails.
        rb.shape_->removeChildShapeByIndex(index);
        // Bullet moves the last child into the hole.
        if (index < rb.shape_->getNumChildShapes())
            static_cast<BoxCollider*>(rb.shape_->getChildShape(index)->getUserPointer())->childIndex_ = index;
        c.childIndex_ = -1;
        // Cleared before the refresh so that this collider's size no longer counts.
        c.body_ = nullptr;
        refreshBodyShape(rb);
    } else if (c.object_->getBroadphaseHandle()) {
        boundsChanged();
        bt_->world.removeCollisionObject(c.object_.get());
        if (Rigidbody* rb = c.body_) {
            c.body_ = nullptr;
            refreshBodyShape(*rb);
        }
    }
    c.body_ = nullptr;
}

// Taking an object out and adding it again throws away its broadphase pairs, so they are found and
// filtered afresh. An object without a proxy, such as that of a solid collider inside a body, is
// left alone.
void PhysicsWorld::readd(btCollisionObject& o) {
    if (!o.getBroadphaseHandle()) return;
    if (auto* body = btRigidBody::upcast(&o)) {
        boundsChanged();
        bt_->world.removeRigidBody(body);
        boundsChanged();
        bt_->world.addRigidBody(body);
    } else {
        boundsChanged();
        bt_->world.removeCollisionObject(&o);
        boundsChanged();
        bt_->world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    boundsChanged();
    bt_->world.updateSingleAabb(&o);
}

void PhysicsWorld::refreshBodyShape(Rigidbody& rb) {
    // One box: the body is the box (a compound would cost allocations on every new pair). Several:
    // the compound.
    btCompoundShape& compound = *rb.shape_;
    // The compound caches its local box, which goes stale when a child has been resized.
    compound.recalculateLocalAabb();
    Pose offset;
    btCollisionShape* shape = &compound;
    if (compound.getNumChildShapes() == 1) {
        // The lone box becomes the body's shape, so its place in the object moves into the body's
        // origin: with offset (0,1,0), an unrotated object at (5,0,0) has its Bullet body at
        // (5,1,0).
        offset = Pose::fromBt(compound.getChildTransform(0));
        shape = compound.getChildShape(0);
    }
    Pose oldOffset{rb.shapeOffsetPosition_, rb.shapeOffsetRotation_};
    // The body is placed anew from its Transform only when the shape or offset changed; otherwise
    // Bullet's current pose stays.
    if (shape != rb.body_->getCollisionShape() || !same_pose(offset, oldOffset)) {
        rb.body_->setCollisionShape(shape);
        rb.shapeOffsetPosition_ = offset.position;
        rb.shapeOffsetRotation_ = offset.rotation;
        btTransform placed = (pose_of(rb.transform()) * offset).toBt();
        rb.body_->setWorldTransform(placed);
        rb.body_->setInterpolationWorldTransform(placed);
    }
    // The smallest half extent of its parts (triggers included) sets what counts as fast.
    float smallest = 0;
    for (auto* c : colliders_) {
        if (c->body_ != &rb) continue;
        btVector3 h = c->shape_->getHalfExtentsWithMargin();
        float m = std::min(h.x(), std::min(h.y(), h.z()));
        // Zero means none found yet: parts with smallest half extents 0.5 and 0.2 end at 0.2, and
        // a body without parts gets 0.5 below.
        smallest = smallest > 0 ? std::min(smallest, m) : m;
    }
    rb.minHalfExtent_ = smallest > 0 ? smallest : 0.5f;
    rb.applySettings();
    if (rb.world_ == this && rb.body_->getBroadphaseHandle()) {
        // Child algorithms cached for the old shape are dropped; the pairs stay.
        bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rb.body_->getBroadphaseHandle(),
                                                                       &bt_->dispatcher);
        boundsChanged();
        bt_->world.updateSingleAabb(rb.body_.get());
    }
}

} // namespace hl
