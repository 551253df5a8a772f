// What the road does to the bike: the slowdown of every solid contact, the rails that push it
// back onto the road, and the mines. The contacts arrive through PlayerContacts.cpp.
#include "ride/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "ride/BikePickups.h"
#include "world/LevelManager.h"
#include "world/Mine.h"

#include <glm/geometric.hpp>

namespace hl {

// The level counts its own objectives down: only in a level still running, never below zero.
void Player::countObjective(int LevelManager::*objective) {
    if (LevelManager* level = levelManager()) level->countDown(objective);
}

// Mines are triggers; a bike that is down takes none.
void Player::onTriggerEnter(Collider& other) {
    if (immobilized) return;
    GameObject& go = other.gameObject();
    if (go.compareTag(Mine::kTag))
        if (Mine* mine = go.getComponent<Mine>()) hitMine(*mine);
}

BikePickups* Player::pickups() const { return getComponent<BikePickups>(); }

namespace {
// Lower bound first: a floor above the ceiling wins.
float clamp_speed(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
} // namespace

// Every solid contact, whatever was hit: the speed drops and the acceleration starts over.
void Player::slowDownOnContact() {
    timeSinceAcceleration = 0;
    currentSpeed = clamp_speed(currentSpeed / 2.5f, tuning.minimumSpeed, maximumSpeed);
}

// A rail: sparks and a scrape, the heading straight again, half the speed, a push back onto the
// road away from the rail.
void Player::hitRailGuard(const Collision& collision, glm::vec3 n) {
    if (AudioSource* s = RailGuardImpact.get())
        if (soundOn()) s->play();
    if (ParticleSystem* sparks = railSparksPS.get()) {
        sparks->transform().setPosition(collision.point != glm::vec3(0) ? collision.point : transform().position());
        sparks->emit(40);
    }
    turnDirection = 0;
    currentSpeed = clamp_speed(currentSpeed * 0.5f, tuning.minimumSpeed, maximumSpeed);
    const float side = glm::dot(n, n) > 0 ? glm::normalize(n).x : 0;
    if (side == 0 || !lookUpBody()) return;
    rb->addForce({side < 0 ? -kSidePush : kSidePush, 0, 0}, ForceMode::Impulse);
}

// An armed mine hurts and throws the bike sideways away from it; a hacked one, or one passed in
// the middle of a time-travel jump, does nothing.
void Player::hitMine(Mine& mine) {
    if (timeTravelling || mine.isHacked) return;
    takeDamage(float(mine.damage), glm::vec3(0));
    mine.explode();
    if (!lookUpBody()) return;
    const bool mineOnTheRight = mine.transform().position().x > transform().position().x;
    rb->addForce({mineOnTheRight ? -kSidePush : kSidePush, 0, 0}, ForceMode::Impulse);
}

} // namespace hl
