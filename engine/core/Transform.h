#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace hl {

class GameObject;

// Position, rotation and scale of an object in its parent's space. World values are cached and
// recomputed when this transform or one of its parents changes. Rotations follow the game's
// left-handed convention: a positive turn about y takes +z towards +x; Euler angles are degrees,
// applied z, then x, then y, and read back in [0, 360).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* child(int i) const { return children_[size_t(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a slash path of names ("Model/Armor1"); inactive children count too.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    Transform* root();
    bool isChildOf(const Transform& other) const;

    // Local space.
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);

    // World space.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(const glm::vec3& delta, bool worldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void lookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const;

    // Changes with every change of this transform or a parent, and never comes back to a value it
    // had; physics uses it to notice teleports.
    uint64_t version() const;
    // Bumped for this transform and every one below it when it or a parent changes parents; caches
    // of what the chain of parents holds (a UI node's canvas) compare against it.
    uint32_t hierarchyVersion() const { return hierarchyVersion_; }

private:
    friend class GameObject;
    friend class Scene;
    void markDirty();
    void markSubtreeDirty();
    void markReparented();
    void detachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    uint64_t changedAt_ = 0; // when this transform itself last changed, on the one clock of them all
    uint32_t hierarchyVersion_ = 0;
};

} // namespace hl
