/*
 * Keeps a box's settings and its Bullet shape and object, and enters or leaves the scene's
 * PhysicsWorld as it is enabled, disabled or destroyed. Setters only store the value and mark it
 * dirty; they do not touch the Bullet shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorldBullet.h"

namespace hl {

BoxCollider::BoxCollider() {
    shape_ = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    shape_->setUserPointer(this);
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    object_->setUserIndex(kKindCollider);
}

// Delegating gives the copy its own shape and Bullet object, and it starts outside any world.
BoxCollider::BoxCollider(const BoxCollider& o) : BoxCollider() {
    center_ = o.center_;
    size_ = o.size_;
    isTrigger = o.isTrigger;
}

BoxCollider::~BoxCollider() {
    if (world_) world_->removeCollider(*this);
}

void BoxCollider::setCenter(const glm::vec3& c) {
    center_ = c;
    settingsDirty_ = true;
}

void BoxCollider::setSize(const glm::vec3& s) {
    size_ = glm::abs(s);
    settingsDirty_ = true;
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    glm::vec3 half = glm::abs(size_ * t.lossyScale()) * 0.5f;
    glm::mat3 r = glm::mat3_cast(t.rotation());
    Bounds b;
    b.center = t.transformPoint(center_);
    // Absolute rotation entries add up each axis's reach: a unit box turned 45 degrees about y
    // gets x and z extents of about 0.707.
    for (int i = 0; i < 3; i++)
        b.extents[i] = std::abs(r[0][i]) * half.x + std::abs(r[1][i]) * half.y + std::abs(r[2][i]) * half.z;
    return b;
}

void BoxCollider::onEnable() {
    if (auto* w = scene().service<PhysicsWorld>()) w->addCollider(*this);
}

void BoxCollider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void BoxCollider::onDestroy() {
    if (world_) world_->removeCollider(*this);
}

} // namespace hl
