// What the bike runs into: every solid contact cuts its speed; a traffic vehicle is rammed, a rail
// pushes the bike back onto the road (PlayerHazards.cpp).
#include "ride/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "world/Layers.h"
#include "world/TrafficVehicle.h"

#include <algorithm>

namespace hl {

namespace {
constexpr float kRamDamage = 10;
constexpr float kRamRecoil = 5;

// A unit vector, or zero when there is no direction to speak of.
glm::vec3 direction_of(glm::vec3 v) {
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : glm::vec3(0);
}
} // namespace

void Player::onCollisionEnter(const Collision& collision) {
    GameObject* struck = collision.gameObject;
    if (!struck) return;
    // The road surface carries the bike; a roll into a steer touches it without striking anything.
    if (struck->layer() == layers::kRoadSurface) return;
    // Away from what was struck, along the road.
    glm::vec3 n = transform().position() - struck->transform().position();
    n.y = 0;
    const glm::vec3 away = direction_of(n);

    // Whatever was hit, the bike loses speed.
    slowDownOnContact();

    // Ramming traffic: the vehicle is knocked ahead and wrecked, the bike bounces back and is hurt.
    if (isTraffic(*struck)) {
        if (AudioSource* s = TrafficVehicleImpact.get())
            if (soundOn()) s->play();
        if (TrafficVehicle* v = struck->getComponentInParent<TrafficVehicle>()) {
            v->renderInvisible();
            if (Rigidbody* body = v->rb.get()) body->addForce(-away * currentSpeed, ForceMode::Force);
            v->DisableMe();
        }
        if (lookUpBody()) rb->addForce(away * kRamRecoil, ForceMode::Impulse);
        takeDamage(kRamDamage, glm::vec3(0));
    }
    if (struck->compareTag(kRailGuardTag)) hitRailGuard(collision, n);
}

} // namespace hl
