#pragma once
#include "engine/core/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

class btRigidBody;
class btCompoundShape;

namespace hl {

class PhysicsWorld;

enum class ForceMode {
    Force,          // newtons, over the step
    Acceleration,   // metres per second squared, over the step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

// Axes a body may not move along or turn about; combine with |.
struct RigidbodyConstraints {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t FreezePositionX = 1u << 0;
    static constexpr uint32_t FreezePositionY = 1u << 1;
    static constexpr uint32_t FreezePositionZ = 1u << 2;
    static constexpr uint32_t FreezeRotationX = 1u << 3;
    static constexpr uint32_t FreezeRotationY = 1u << 4;
    static constexpr uint32_t FreezeRotationZ = 1u << 5;
    static constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

// A body the physics world moves (dynamic) or that scripts move (kinematic). Its shape is the
// non-trigger box colliders on its object and on children without a body of their own.
// Moving the transform teleports the body before the next step; after a step a dynamic body writes
// its pose back to the transform.
class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other); // copies the settings and motion, not the world membership
    ~Rigidbody() override;

    // Settings.
    float mass() const { return mass_; }
    void setMass(float kilograms); // > 0
    float drag() const { return drag_; }
    void setDrag(float drag); // >= 0, per second
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t flags); // RigidbodyConstraints
    // Continuous detection of fast bodies (on by default): a move longer than the body's smallest half
    // extent and shorter than kMaxSweep is swept, so nothing thin is passed unnoticed; a dynamic body
    // stops where its sweep met something solid.
    bool continuousDetection() const { return continuous_; }
    void setContinuousDetection(bool on) { continuous_ = on; }
    static constexpr float kMaxSweep = 20.0f; // longer jumps in one step are teleports

    // Motion (world space; angular in radians per second).
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic moves, applied (and swept) at the next step; the transform follows then.
    void movePosition(const glm::vec3& position);
    void moveRotation(const glm::quat& rotation);
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    // In a physics world right now (enabled on an active object in a scene that has one).
    bool inWorld() const { return world_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void applySettings(); // mass, inertia, flags, damping, factors, gravity

    // Settings.
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool continuous_ = true;
    uint32_t constraints_ = RigidbodyConstraints::None;

    // Run state, owned by the world while the body is in it.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    uint64_t syncedVersion_ = 0; // transform version last written or read by the world
    bool synced_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    glm::vec3 movePosition_{0};
    glm::quat moveRotation_{1, 0, 0, 0};
    glm::vec3 sweepFromPosition_{0}; // pose before this step's move, for the swept test
    glm::quat sweepFromRotation_{1, 0, 0, 0};
    bool sweep_ = false;
    float minHalfExtent_ = 0.5f; // of its colliders, for the fast-body test
    // Where the Bullet body sits in the object's frame: a one-box body is that box itself (centred on
    // it, no compound), a body of several boxes is their compound at the object's origin.
    glm::vec3 shapeOffsetPosition_{0};
    glm::quat shapeOffsetRotation_{1, 0, 0, 0};
};

} // namespace hl
