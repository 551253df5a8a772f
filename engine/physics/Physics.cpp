/*
 * Forwards static queries to the physics world of whichever scene is active. The world is looked
 * up on each call and not cached, so a scene change needs no notice here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"

namespace hl {

PhysicsWorld* Physics::world() {
    Scene* s = Scene::active();
    return s ? s->service<PhysicsWorld>() : nullptr;
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& out) {
    PhysicsWorld* w = world();
    // Without a world this returns false and leaves the hit as the caller had it.
    return w && w->raycast(origin, direction, maxDistance, layerMask, out);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& out, float maxDistance,
                      uint32_t layerMask) {
    return raycast(origin, direction, maxDistance, layerMask, out);
}

int Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, std::vector<RaycastHit>& out) {
    // Cleared before the world is looked up, so a query without one leaves an empty list and not
    // the previous results.
    out.clear();
    PhysicsWorld* w = world();
    return w ? w->raycastAll(origin, direction, maxDistance, layerMask, out) : 0;
}

int Physics::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                        uint32_t layerMask, std::vector<Collider*>& out) {
    out.clear();
    PhysicsWorld* w = world();
    return w ? w->overlapBox(center, halfExtents, rotation, layerMask, out) : 0;
}

} // namespace hl
