#pragma once
#include <glm/glm.hpp>

namespace hl {

class Collider;
class GameObject;
class Rigidbody;

// What a ray met first (or, in raycastAll, one of the things it met).
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

} // namespace hl
