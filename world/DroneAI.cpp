/*
 * Starts the drone on waypoint 0, then each frame turns it towards the current waypoint and flies
 * it along its own forward direction, so it rounds corners in an arc.
 */
#include "world/DroneAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace hl {

void DroneAI::start() {
    if (!wayPoints.empty() && wayPoints[0]) transform().setPosition(wayPoints[0]->transform().position());
    currentWayPoint = 1;
    YZeroCrossing = transform().position().y;
}

void DroneAI::update() {
    const int n = int(wayPoints.size());
    if (n == 0) return;
    if (currentWayPoint >= n || currentWayPoint < 0) currentWayPoint = 0;
    GameObject* target = wayPoints[size_t(currentWayPoint)].get();
    if (!target) return;
    const float dt = Time::deltaTime();
    glm::vec3 p = transform().position();
    if (glm::distance(p, target->transform().position()) < kReached) {
        currentWayPoint = (currentWayPoint + 1) % n;
        target = wayPoints[size_t(currentWayPoint)].get();
        if (!target) return;
    }
    const glm::vec3 to = target->transform().position() - p;
    // The length test skips a direction too short to aim along. At speed 9 and a 0.02 s frame the
    // blend is 0.36.
    if (glm::dot(to, to) > 1e-8f) transform().setRotation(nlerp(transform().rotation(), lookRotation(to), dt * speed * 2));
    transform().translate(transform().forward() * (dt * speed), true);
    p = transform().position();
    // Height is overwritten around the starting y, so waypoints steer x and z only.
    p.y = YZeroCrossing + std::sin(Time::time() * speed * 3) * hoverMotion;
    transform().setPosition(p);
}

} // namespace hl
