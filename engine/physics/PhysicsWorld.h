#pragma once
#include "engine/core/Object.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <vector>

class btCollisionObject;

namespace hl {

class BoxCollider;
class Collider;
class Rigidbody;
class Scene;

// The Bullet world of one scene. The Engine calls step() once per fixed step after fixedUpdate:
// scripts' transform moves go in, one Bullet step runs, dynamic bodies come out, and the contact
// and trigger callbacks (enter, stay, exit) are sent after the step, so a callback may destroy,
// move or deactivate objects.
//
// Leaving the world (disable, deactivate, destroy) drops that collider's contacts silently: no exit
// callback is sent for it, on either side. Callbacks go to the enabled components of the collider's
// object and, for a collider on a child of a body, of the body's object too.
//
// Destroy the world before its scene (declare it after the scene).
class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Registers itself as the scene's PhysicsWorld service and takes in colliders and bodies that
    // are already enabled.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `dt` seconds and its callbacks.
    void step(float dt);

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);

    // Layers that do not collide neither touch nor report.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return layers_.collides(a, b); }

    // Queries see triggers too. Layer mask bit i = layer i. A ray that starts inside a box does not
    // hit that box.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& out);
    // Every hit along the ray, nearest first, into `out` (cleared first). Returns the count.
    int raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                   std::vector<RaycastHit>& out);
    // Colliders overlapping an oriented box, into `out` (cleared first), each once. Returns the count.
    int overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   uint32_t layerMask, std::vector<Collider*>& out);

    // What a query would answer about one collider, decided from Bullet's own broadphase box, so an
    // index of a game's own can skip the query where it cannot matter. Each is exact in its "no":
    // a collider they rule out is never reported by the query asked the same way.
    //
    // Whether raycast (or raycastAll) with these arguments could report `c`.
    bool rayMayHit(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const BoxCollider& c) const;
    enum class Overlap { No, Yes, Maybe };
    // Whether overlapBox with these arguments reports `c`: No, Yes (its box's centre lies inside the
    // query box), or Maybe (only the query can tell).
    Overlap boxOverlaps(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                        uint32_t layerMask, const BoxCollider& c) const;
    // Bullet's world box of `c` (of its body, for a part of one); false when it is not in the world.
    bool broadphaseBounds(const BoxCollider& c, glm::vec3& min, glm::vec3& max) const;
    // Changes whenever a broadphase box may have changed: each step, each object in or out. Never
    // the same in two worlds, so a stale index of another world is noticed too.
    uint64_t boundsVersion() const { return boundsVersion_; }
    // Every collider in the world.
    const std::vector<BoxCollider*>& colliders() const { return colliders_; }

    Scene& scene() const { return *scene_; }
    int bodyCount() const { return int(bodies_.size()); }
    int colliderCount() const { return int(colliders_.size()); }

    // Engine side ----------------------------------------------------------------------------------

    // Everything Bullet (PhysicsWorldBullet.h).
    struct Bullet;

    // A contact or overlap of two colliders found in a step, a before b by address.
    struct Contact {
        BoxCollider* a = nullptr;
        BoxCollider* b = nullptr;
        ObjectHandle handleA, handleB;
        glm::vec3 point{0};
        glm::vec3 normal{0}; // world, from b towards a
        float distance = 0;
        float order = 0; // discovery order; swept hits are ordered along the move
        bool trigger = false;
    };

private:
    friend class Rigidbody;
    friend class BoxCollider;
    friend struct PhysicsPairFilter;

    // Membership, called by the components.
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addCollider(BoxCollider& collider);
    void removeCollider(BoxCollider& collider);
    void attach(BoxCollider& c);
    void detach(BoxCollider& c);
    void readd(btCollisionObject& o);
    void refreshBodyShape(Rigidbody& body);
    void forgetContactsOf(const BoxCollider& c);

    // The step, in order (PhysicsWorld.cpp, PhysicsContacts.cpp; membership in PhysicsMembership.cpp).
    void syncFromTransforms();
    void syncCollider(BoxCollider& c);
    void writeBackBodies();
    void collectContacts();
    void sweepFastBodies();
    void sweepCollider(Rigidbody& body, BoxCollider& c, const glm::vec3& fromP, const glm::quat& fromQ);
    void dispatchContacts();
    void sendContact(const Contact& k, int kind);
    bool contactLive(const Contact& k) const;
    bool isLive(const BoxCollider* c, ObjectHandle h) const;
    void boundsChanged();

public:
    // Bullet side: the filter every pair and query goes through.
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    static BoxCollider* colliderOf(const btCollisionObject* o, int childIndex);
    static Rigidbody* bodyOf(const btCollisionObject* o);
    static int layerOf(const btCollisionObject* o);

private:
    Scene* scene_;
    std::unique_ptr<Bullet> bt_;
    glm::vec3 gravity_{0, -9.81f, 0};
    LayerCollisionMatrix layers_;
    std::vector<Rigidbody*> bodies_;
    std::vector<BoxCollider*> colliders_;
    std::vector<Contact> current_;  // this step's contacts, sorted by pair
    std::vector<Contact> previous_; // last step's, sorted by pair
    std::vector<Contact> sweepHits_;
    std::vector<uint32_t> enterOrder_;
    bool dispatching_ = false;
    uint64_t boundsVersion_ = 0;
};

} // namespace hl
