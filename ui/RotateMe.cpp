/*
 * Turns an object by its per-axis rates times the frame's game time; a stopped clock leaves it
 * still.
 */
#include "ui/RotateMe.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hl {

void RotateMe::rotateMe() {
    const float dt = Time::deltaTime();
    if (dt == 0) return;
    transform().rotate(glm::vec3(xAngle, yAngle, zAngle) * dt, !self);
}

} // namespace hl
