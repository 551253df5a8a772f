#include "world/Enemy.h"

#include "engine/core/GameObject.h"

namespace hl {

void Enemy::takeDamage(float damage, glm::vec3, const std::string&, float, bool) {
    if (immobilized) return;
    currentHealth -= damage;
    if (currentHealth > 0) return;
    immobilized = true;
    gameObject().setActive(false);
}

} // namespace hl
