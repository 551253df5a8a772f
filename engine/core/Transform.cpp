/*
 * Keeps each transform's parent-local position, rotation and scale as the source of truth and
 * derives world values from them on demand. Setters write local values and end in markDirty(),
 * which takes a tick of a clock shared by all transforms and spoils the cached matrices below.
 * World reads go through localToWorldMatrix(), which rebuilds a stale cache from the parents down.
 * World setters convert into the parent's space first, so they read the parent's cache before
 * storing.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace hl {

namespace {
uint64_t g_changeClock = 0; // every transform change takes the next tick
} // namespace

void Transform::markDirty() {
    // A transform's version is the latest change of it and its parents, so the children need not
    // be told; only their cached matrices go stale, and below a dirty one they are already.
    changedAt_ = ++g_changeClock;
    if (!dirty_) markSubtreeDirty();
}

// The walk may stop at a dirty child because a matrix is only cleaned after its parents' are: a
// clean transform never sits below a dirty one.
void Transform::markSubtreeDirty() {
    dirty_ = true;
    for (auto* c : children_)
        if (!c->dirty_) c->markSubtreeDirty();
}

// With own tick 7 and a parent's tick 12 the version is 12. Moving under a parent with older ticks
// cannot lower it, since setParent() ends by taking a new tick.
uint64_t Transform::version() const {
    uint64_t v = changedAt_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->changedAt_);
    return v;
}

// Visits the whole subtree with no early stop, unlike the dirty walk: each counter is compared on
// its own, so a skipped child would leave its caches outdated.
void Transform::markReparented() {
    hierarchyVersion_++;
    for (auto* c : children_) c->markReparented();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        // The parent's matrix call also refreshes the parent's rotation. Rotation is cached apart
        // from the matrix because scale is mixed into the matrix's axes.
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

// A null parent makes this a root. Without worldPositionStays the local values are kept as they
// are and now apply in the new parent's space.
void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (owner_->destroying_ || (parent && parent->owner_->destroying_)) {
        Log::error("Transform %s: cannot change parents while %s is being destroyed", owner_->name().c_str(),
                   (owner_->destroying_ ? owner_ : parent->owner_)->name().c_str());
        return;
    }
    // Starts at the new parent itself, so parenting to oneself is refused too; a cycle would make
    // every walk up the parents endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::error("Transform %s: cannot become a child of its own child", owner_->name().c_str());
            return;
        }
    // World values must be read before detaching, while the old parents still define them.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        // World scale 4 under a parent scale of -2 gives 4 / 2 * -1 = -2. The floor prevents
        // division by zero, and the tiny offset makes the sign of a zero scale +1 instead of 0.
        localScale_ = ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps + glm::vec3(1e-9f));
    }
    markDirty();
    markReparented();
    // A root has no parent to switch it off, so it counts as being under an active one.
    owner_->refreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

// Only unlinks the two sides; ticks, cached matrices and active state are left to the caller.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* c : children_)
        if (c->owner_->name() == head) {
            if (slash == std::string_view::npos) return c;
            // Siblings may share a name: when the rest of the path is not below this one, the
            // search goes on to the next match.
            if (Transform* t = c->find(path.substr(slash + 1))) return t;
        }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts places among the other siblings: with four
    // children, 3 is the last place.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(quatFromEuler(d)); }
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::setPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markDirty();
}

glm::quat Transform::rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    markDirty();
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(quatFromEuler(d)); }

// Multiplies scales per component and ignores rotations, so it is only approximate where a turned
// child sits below a non-uniform scale.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length is in world units.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat r = quatFromEuler(eulerDegrees);
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

// A transform at (0, 0, 1) turned 90 degrees about y around the origin ends at (1, 0, 0), and its
// own rotation turns along.
void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 d = target - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(lookRotation(d, up));
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1));
}
// Directions take only the rotation, so unlike points they keep their length and ignore position
// and scale.
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

} // namespace hl
