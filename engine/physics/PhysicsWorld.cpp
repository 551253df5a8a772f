#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace hl {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), bt_(std::make_unique<Bullet>()) {
    bt_->filter.world = this;
    bt_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bt_->filter);
    bt_->world.setGravity(toBt(gravity_));
    // Statics are refreshed by hand when a script moves them; only moving things are refreshed each step.
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->queryObject.setCollisionShape(&bt_->queryBox);
    bt_->queryObject.forceActivationState(DISABLE_DEACTIVATION);
    scene.setService<PhysicsWorld>(this);
    // The contact lists at a busy step's size, so a step that first meets more contacts than any
    // before it does not allocate.
    for (auto* list : {&current_, &previous_, &sweepHits_})
        list->reserve(kReservedContacts);
    enterOrder_.reserve(kReservedContacts);
    // Pooled objects join the world the first time they are placed, often mid-run.
    colliders_.reserve(kReservedObjects);
    bodies_.reserve(kReservedBodies);
    bt_->world.getCollisionObjectArray().reserve(kReservedObjects);

    // Take in what was enabled before the world existed.
    std::vector<Rigidbody*> bodies;
    scene.findObjectsOfType(bodies);
    for (auto* b : bodies)
        addBody(*b);
    std::vector<BoxCollider*> colliders;
    scene.findObjectsOfType(colliders);
    for (auto* c : colliders)
        addCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders leave first, so removing the bodies has none to attach again as statics. Taking
    // from the back means the erase shifts nothing.
    while (!colliders_.empty())
        removeCollider(*colliders_.back());
    while (!bodies_.empty())
        removeBody(*bodies_.back());
    // Another world may have registered itself since; its entry must stay.
    if (scene_->service<PhysicsWorld>() == this) scene_->setService<PhysicsWorld>(nullptr);
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    gravity_ = g;
    bt_->world.setGravity(toBt(g));
    for (auto* b : bodies_) {
        b->applySettings();
        // Sleeping bodies are woken, or one at rest would not react to the new gravity until
        // something disturbed it.
        b->body_->activate(true);
    }
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (layers_.collides(a, b) == collide) return;
    layers_.set(a, b, collide);
    // Bullet keeps pairs it has found; re-entering every object makes it ask the filter again.
    for (auto* body : bodies_)
        readd(*body->body_);
    // Only colliders with an object of their own; a child box was re-entered with its body above.
    for (auto* c : colliders_)
        if (c->childIndex_ < 0) readd(*c->object_);
}

void PhysicsWorld::boundsChanged() {
    static uint64_t clock = 0; // shared by every world: a version is never seen twice
    boundsVersion_ = ++clock;
}

// --- The step -------------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    // 1. Transforms that scripts moved go into Bullet.
    syncFromTransforms();
    // 2. Exactly one Bullet step of dt.
    bt_->world.stepSimulation(dt, 0);
    boundsChanged();
    // 3. Dynamic bodies come back out.
    writeBackBodies();
    // 4. Contacts, overlaps and swept hits of fast bodies.
    collectContacts();
    // 5. Callbacks, after the step.
    dispatchContacts();
}

void PhysicsWorld::syncFromTransforms() {
    for (auto* rb : bodies_) {
        Transform& t = rb->transform();
        if (rb->hasMovePosition_) t.setPosition(rb->movePosition_);
        if (rb->hasMoveRotation_) t.setRotation(rb->moveRotation_);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;

        btRigidBody& body = *rb->body_;
        Pose before = Pose::fromBt(body.getWorldTransform());
        rb->sweepFromPosition_ = before.position;
        rb->sweepFromRotation_ = before.rotation;
        rb->sweep_ = false;
        if (t.version() == rb->syncedVersion_) continue;

        Pose now = pose_of(t) * Pose{rb->shapeOffsetPosition_, rb->shapeOffsetRotation_};
        body.setWorldTransform(now.toBt());
        if (rb->kinematic_) {
            // Bullet derives the kinematic velocity from this move; a short one is swept too.
            float d = glm::length(now.position - before.position);
            rb->sweep_ = rb->continuous_ && d > rb->minHalfExtent_ && d <= Rigidbody::kMaxSweep;
        } else {
            // A script teleport of a dynamic body: no sweep, velocity kept.
            body.setInterpolationWorldTransform(now.toBt());
            rb->sweepFromPosition_ = now.position;
            rb->sweepFromRotation_ = now.rotation;
            body.activate(true);
        }
        boundsChanged();
        bt_->world.updateSingleAabb(&body);
        rb->syncedVersion_ = t.version();
    }
    for (size_t i = 0; i < colliders_.size(); i++)
        syncCollider(*colliders_[i]);
}

void PhysicsWorld::syncCollider(BoxCollider& c) {
    if (c.isTrigger != c.appliedTrigger_) {
        detach(c);
        attach(c);
        return;
    }
    int layer = c.gameObject().layer();
    if (layer != c.appliedLayer_) {
        c.appliedLayer_ = layer;
        readd(c.childIndex_ >= 0 ? static_cast<btCollisionObject&>(*c.body_->body_) : *c.object_);
    }
    const Transform& t = c.transform();
    if (!c.settingsDirty_ && t.version() == c.syncedVersion_) return;
    bool resized = c.settingsDirty_;
    glm::vec3 half = collider_half_extents(c);
    if (!resized) {
        btVector3 h = c.shape_->getHalfExtentsWithMargin();
        resized = glm::any(
            glm::greaterThan(glm::abs(toGlm(h) - glm::max(half, glm::vec3(1e-4f))), glm::vec3(1e-6f)));
    }
    if (resized) resizeBox(*c.shape_, half);
    c.settingsDirty_ = false;
    c.syncedVersion_ = t.version();

    Pose pose = collider_pose(c);
    if (c.body_) {
        Pose local = pose_of(c.body_->transform()).inverse() * pose;
        c.localPosition_ = local.position;
        c.localRotation_ = local.rotation;
        if (c.childIndex_ >= 0) {
            Rigidbody& rb = *c.body_;
            rb.shape_->updateChildTransform(c.childIndex_, local.toBt(), true);
            bool oneBoxMoved = rb.shape_->getNumChildShapes() == 1 &&
                               !same_pose(local, Pose{rb.shapeOffsetPosition_, rb.shapeOffsetRotation_});
            if (resized || oneBoxMoved) refreshBodyShape(rb);
            return;
        }
        if (resized) refreshBodyShape(*c.body_);
    }
    c.object_->setWorldTransform(pose.toBt());
    c.object_->setInterpolationWorldTransform(pose.toBt());
    boundsChanged();
    bt_->world.updateSingleAabb(c.object_.get());
}

void PhysicsWorld::writeBackBodies() {
    for (auto* rb : bodies_) {
        // Kinematic bodies are driven by their transforms, so nothing comes back; sleeping ones
        // have not moved.
        if (rb->kinematic_) continue;
        btRigidBody& body = *rb->body_;
        if (!body.isActive()) continue;
        Pose bullet = Pose::fromBt(body.getWorldTransform());
        // Takes the offset out again: a Bullet pose of (5,1,0) with offset (0,1,0) gives a
        // transform at (5,0,0).
        Pose now = bullet * Pose{rb->shapeOffsetPosition_, rb->shapeOffsetRotation_}.inverse();
        Transform& t = rb->transform();
        t.setPositionAndRotation(now.position, now.rotation);
        // Read after the write, or the next sync would take Bullet's own result for a teleport and
        // wake the body every step.
        rb->syncedVersion_ = t.version();
        float d = glm::length(bullet.position - rb->sweepFromPosition_);
        rb->sweep_ = rb->continuous_ && d > rb->minHalfExtent_ && d <= Rigidbody::kMaxSweep;
    }
}

// --- What Bullet objects are ----------------------------------------------------------------------

Rigidbody* PhysicsWorld::bodyOf(const btCollisionObject* o) {
    // The user index tells what type the user pointer holds, so it must be checked before the
    // cast.
    switch (o->getUserIndex()) {
    case kKindBody:
        return static_cast<Rigidbody*>(o->getUserPointer());
    case kKindCollider:
        return static_cast<BoxCollider*>(o->getUserPointer())->body_;
    default:
        return nullptr;
    }
}

// A body answers with the layer of its own object, whatever layers its child boxes have; an object
// of unknown kind counts as layer 0.
int PhysicsWorld::layerOf(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
    case kKindBody:
        return static_cast<Rigidbody*>(o->getUserPointer())->gameObject().layer();
    case kKindCollider:
        return static_cast<BoxCollider*>(o->getUserPointer())->gameObject().layer();
    default:
        return 0;
    }
}

BoxCollider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kKindCollider) return static_cast<BoxCollider*>(o->getUserPointer());
    if (o->getUserIndex() != kKindBody) return nullptr;
    auto* shape = static_cast<Rigidbody*>(o->getUserPointer())->shape_.get();
    int n = shape->getNumChildShapes();
    if (n == 0) return nullptr;
    // A missing or out-of-range index means the first child: a body whose shape is its single box
    // reports no child, so -1 becomes 0.
    if (childIndex < 0 || childIndex >= n) childIndex = 0;
    return static_cast<BoxCollider*>(shape->getChildShape(childIndex)->getUserPointer());
}

bool PhysicsWorld::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // Objects without a kind pass before any body or layer test.
    if (a->getUserIndex() == kKindNone || b->getUserIndex() == kKindNone) return true;
    Rigidbody* ba = bodyOf(a);
    Rigidbody* bb = bodyOf(b);
    if (!ba && !bb) return false; // two statics never meet
    // Covers a body's trigger against the same body's boxes, as bodyOf gives the same body for
    // both. A static against a body has one null side and goes on to the layer test.
    if (ba == bb) return false;   // nor do the parts of one body
    return layers_.collides(layerOf(a), layerOf(b));
}

} // namespace hl
