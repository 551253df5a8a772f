#pragma once
#include "engine/physics/PhysicsWorld.h"

namespace hl {

// Queries against the active scene's physics world, for game code. With no active scene or world
// they find nothing.
class Physics {
public:
    static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    static PhysicsWorld* world();
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, RaycastHit& out);
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& out,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    static int raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          uint32_t layerMask, std::vector<RaycastHit>& out);
    static int overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                          uint32_t layerMask, std::vector<Collider*>& out);
};

} // namespace hl
