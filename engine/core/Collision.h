#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace hl {

class GameObject;
class Collider;
class Rigidbody;

// What a collision callback receives about the other side.
struct Collision {
    GameObject* gameObject = nullptr; // the other object
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other body, if any
    glm::vec3 point{0};
    glm::vec3 normal{0};
    glm::vec3 relativeVelocity{0};
    int layer = 0;
    const std::string* tag = nullptr;
};

} // namespace hl
