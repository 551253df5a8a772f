/*
 * Keeps a component's physics settings and pushes them into the Bullet body it owns. A changed
 * mass, drag, gravity, kinematic or constraint setting is stored in a member first, then
 * applySettings() rebuilds the Bullet side from those members, in or out of a world. Velocity,
 * force and sleep calls go straight to the Bullet body, while the two move calls only record a
 * target for the next step. Enabling joins the scene's PhysicsWorld; disabling, destroying or
 * destructing leaves it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorldBullet.h"

#include <cmath>

namespace hl {

namespace {

// Drag as game code thinks of it (velocity lost per second, roughly v *= 1 - drag * dt each
// step) turned into Bullet's damping (fraction of velocity lost per second).
btScalar damping_from_drag(float drag) {
    // Bullet scales velocity by (1 - damping)^dt, so the factor for one step is raised to the 50
    // steps in a second. Drag 1 keeps 0.98 per step, 0.98^50 is about 0.364, and the damping is
    // about 0.636. Drag of 50 or more bottoms out at 0 and gives damping 1.
    constexpr float kStep = 0.02f;
    float perStep = std::max(0.0f, 1.0f - drag * kStep);
    return btScalar(std::clamp(1.0f - std::pow(perStep, 1.0f / kStep), 0.0f, 1.0f));
}

btVector3 axis_factor(uint32_t flags, uint32_t xBit) {
    // Y and Z must be the two bits above xBit. FreezePositionX | FreezePositionZ with xBit 1 gives
    // (0, 1, 0).
    return btVector3(flags & xBit ? 0 : 1, flags & (xBit << 1) ? 0 : 1, flags & (xBit << 2) ? 0 : 1);
}

} // namespace

Rigidbody::Rigidbody() {
    shape_ = std::make_unique<btCompoundShape>(false, 2);
    // The inertia passed here is only provisional; applySettings() replaces it below.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(kKindBody);
    applySettings();
}

Rigidbody::Rigidbody(const Rigidbody& o) : Rigidbody() {
    mass_ = o.mass_;
    drag_ = o.drag_;
    angularDrag_ = o.angularDrag_;
    useGravity_ = o.useGravity_;
    kinematic_ = o.kinematic_;
    continuous_ = o.continuous_;
    constraints_ = o.constraints_;
    applySettings();
    body_->setLinearVelocity(o.body_->getLinearVelocity());
    body_->setAngularVelocity(o.body_->getAngularVelocity());
}

Rigidbody::~Rigidbody() {
    // body_ and shape_ are freed right after this, so the world has to let go of them first.
    if (world_) world_->removeBody(*this);
}

void Rigidbody::applySettings() {
    btRigidBody& b = *body_;
    if (kinematic_) {
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // With zero mass no contact can push the body; mass_ keeps the real value for a return to
        // dynamic.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = b.getCollisionShape();
        // An empty compound has no extent to take inertia from, so a unit cube is used: mass 1
        // gives 1/6 about each axis.
        if (shape == shape_.get() && shape_->getNumChildShapes() == 0)
            btBoxShape(btVector3(0.5f, 0.5f, 0.5f)).calculateLocalInertia(mass_, inertia);
        else
            shape->calculateLocalInertia(mass_, inertia);
        b.setMassProps(mass_, inertia);
        // Plain setActivationState() cannot leave DISABLE_DEACTIVATION, so without the forced call
        // a once kinematic body would never sleep again.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    }
    b.updateInertiaTensor();
    b.setDamping(damping_from_drag(drag_), damping_from_drag(angularDrag_));
    b.setLinearFactor(axis_factor(constraints_, RigidbodyConstraints::FreezePositionX));
    b.setAngularFactor(axis_factor(constraints_, RigidbodyConstraints::FreezeRotationX));
    if (useGravity_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(toBt(world_ ? world_->gravity() : glm::vec3(0, -9.81f, 0)));
    } else {
        // The flag also stops Bullet from giving the body the world's gravity when it is added.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::setMass(float kilograms) {
    // The negated comparison refuses NaN as well as zero and negatives.
    if (!(kilograms > 0) || !std::isfinite(kilograms)) {
        Log::warning("Rigidbody on '%s': mass %g is not positive, kept %g", name().c_str(), kilograms, mass_);
        return;
    }
    mass_ = kilograms;
    applySettings();
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    applySettings();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    applySettings();
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    applySettings();
    body_->activate(true);
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    applySettings();
    // Bullet sorts bodies into static, kinematic and dynamic when they enter; re-entering sorts it out.
    if (world_) world_->readd(*body_);
}

void Rigidbody::setConstraints(uint32_t flags) {
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    applySettings();
}

glm::vec3 Rigidbody::velocity() const { return toGlm(body_->getLinearVelocity()); }

void Rigidbody::setVelocity(const glm::vec3& v) {
    // Bullet stores the velocity as given, so frozen axes are zeroed here: (3, 5, 0) with Y frozen
    // becomes (3, 0, 0).
    body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
    body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return toGlm(body_->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
    body_->activate(true);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (kinematic_) return;
    btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        body_->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        body_->applyCentralForce(f * mass_);
        break;
    case ForceMode::Impulse:
        body_->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Bullet's force and impulse calls apply the linear factor themselves; this direct write
        // has to do it.
        body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
        break;
    }
    body_->activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (kinematic_) return;
    btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body_->applyTorque(t);
        break;
    case ForceMode::Acceleration: {
        btVector3 inertia = body_->getLocalInertia();
        btMatrix3x3 r = body_->getWorldTransform().getBasis();
        // Local inertia is a diagonal in the body's own axes, so the vector is turned into that
        // frame, scaled and turned back. For an unrotated body with inertia (2, 4, 2), a request
        // of (0, 3, 0) becomes torque (0, 12, 0), which yields 3 again.
        btVector3 local = r.transpose() * t;
        body_->applyTorque(r * (local * inertia));
        break;
    }
    case ForceMode::Impulse:
        body_->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
        break;
    }
    body_->activate(true);
}

void Rigidbody::movePosition(const glm::vec3& position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::moveRotation(const glm::quat& rotation) {
    // Normalized because callers may pass a quaternion with drifted length; a zero one becomes the
    // identity.
    moveRotation_ = glm::normalize(rotation);
    hasMoveRotation_ = true;
}

void Rigidbody::sleep() {
    if (kinematic_) return;
    // Cleared so that the body does not resume its old motion when something wakes it.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() { body_->activate(true); }

bool Rigidbody::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::onEnable() {
    // Without a PhysicsWorld service in the scene the body stays out, and its setters still work.
    if (auto* w = scene().service<PhysicsWorld>()) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::onDestroy() {
    if (world_) world_->removeBody(*this);
}

} // namespace hl
