/*
 * Carries a trigger volume along with its enemy and turns the engine's trigger calls into two
 * readings, detected and collisionIn, which Enemy uses to steer and brake. update places the probe
 * from the enemy's lane point, so during a swerve it already looks along the target lane.
 * onTriggerStay sets the readings, and onTriggerExit resets them through clear.
 */
#include "world/Detector.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "world/Enemy.h"
#include "world/Layers.h"
#include "world/TrafficPooling.h"

namespace hl {

namespace {
const glm::vec4 kClear{0, 1, 0, 1};
const glm::vec4 kSeen{1, 0, 0, 1};
} // namespace

void Detector::awake() {
    if (!mesh) mesh.reset(getComponent<MeshRenderer>());
    if (MeshRenderer* m = mesh.get()) m->color = kClear;
}

void Detector::update() {
    Enemy* e = enemy.get();
    if (!e) return;
    glm::vec3 offset = e->ForwardDetector;
    if (detectorType == DetectorType::ForwardLeftDetector) offset = e->ForwardLeftDetector;
    if (detectorType == DetectorType::ForwardRightDetector) offset = e->ForwardRightDetector;
    transform().setPosition(e->currentLanePos + offset);
}

bool Detector::counts(const GameObject& go) const {
    return isTraffic(go) || go.compareTag("Player") || go.compareTag("Enemy");
}

void Detector::onTriggerStay(Collider& other) {
    Enemy* e = enemy.get();
    GameObject& go = other.gameObject();
    // The enemy's own body is ignored, or it would react to itself.
    if (e && &go == &e->gameObject()) return;
    if (!counts(go)) return;
    detected = true;
    // Measured between origins, not surfaces: an enemy at z 100 and a car at 130 give 30. With
    // several objects inside, the last one reported wins.
    collisionIn = go.transform().position().z - (e ? e->transform().position().z : transform().position().z);
    if (MeshRenderer* m = mesh.get()) m->color = kSeen;
}

void Detector::onTriggerExit(Collider& other) {
    if (!counts(other.gameObject())) return;
    // If something else is still inside, its next onTriggerStay sets the readings again.
    clear();
}

void Detector::clear() {
    collisionIn = kNothing;
    detected = false;
    if (MeshRenderer* m = mesh.get()) m->color = kClear;
}

} // namespace hl
