#pragma once
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

class btBoxShape;
class btCollisionObject;

namespace hl {

class PhysicsWorld;
class Rigidbody;

// A box in its object's space: centre and size, scaled by the transform. Part of the nearest
// Rigidbody up the hierarchy when there is one (a trigger moves with it), static otherwise.
// Disabling it (or its object) takes it out of the world.
class BoxCollider : public Collider {
public:
    BoxCollider();
    BoxCollider(const BoxCollider& other); // copies centre, size and trigger flag
    ~BoxCollider() override;

    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& s); // negative components are taken as their magnitude

    // The world axis-aligned box around the collider, from its transform now.
    Bounds bounds() const;
    // The body this collider belongs to in the world, or nullptr when it is static or out of it.
    Rigidbody* attachedRigidbody() const { return body_; }
    bool inWorld() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    // Settings.
    glm::vec3 center_{0};
    glm::vec3 size_{1};

    // Run state, owned by the world while the collider is in it.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr; // attached body, when part of one
    int childIndex_ = -1;       // in the body's compound, for a solid part of a body
    std::unique_ptr<btBoxShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // own Bullet object, for static colliders and triggers
    bool settingsDirty_ = true;
    bool appliedTrigger_ = false;
    int appliedLayer_ = 0;
    uint64_t syncedVersion_ = 0;
    bool synced_ = false;
    glm::vec3 localPosition_{0}; // placement in the attached body's frame
    glm::quat localRotation_{1, 0, 0, 0};
};

} // namespace hl
