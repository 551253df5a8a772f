#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace hl {

// An enemy vehicle. For now only what the bike's run start needs to remove one: health, the
// immobilized state and taking damage; driving and shooting come with the enemies.
class Enemy : public Component {
public:
    float currentHealth = 100;
    bool immobilized = false;
    bool isSilent = false; // destroyed without explosion effects
    float desiredSpeed = 0; // the speed it drives towards (its engine sound follows it)

    void takeDamage(float damage, glm::vec3 hitDirection, const std::string& senderName, float explosionForce,
                    bool isMissile);
};

} // namespace hl
