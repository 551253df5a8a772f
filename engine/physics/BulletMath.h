#pragma once
// Conversions between glm and Bullet; only the physics sources include this.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hl {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A rigid placement: where a body or collider sits, without scale.
struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};

    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, glm::normalize(rotation * local.rotation)};
    }
    Pose inverse() const {
        glm::quat inv = glm::conjugate(rotation);
        return {inv * -position, inv};
    }
    btTransform toBt() const { return btTransform(hl::toBt(rotation), hl::toBt(position)); }
    static Pose fromBt(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }
};

// Sets a box shape's half extents in place (no allocation), keeping a margin thin boxes can afford.
inline void resizeBox(btBoxShape& box, const glm::vec3& halfExtents) {
    glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    float margin = std::min(0.04f, 0.1f * std::min(h.x, std::min(h.y, h.z)));
    box.setLocalScaling(btVector3(1, 1, 1));
    box.setMargin(margin);
    box.setImplicitShapeDimensions(toBt(h) - btVector3(margin, margin, margin));
}

} // namespace hl
