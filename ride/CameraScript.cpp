#include "ride/CameraScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "ride/Player.h"

namespace hl {

namespace {
CameraScript* g_instance = nullptr;
}

CameraScript* CameraScript::Instance() { return g_instance; }

void CameraScript::awake() {
    g_instance = this;
    garagePosition = transform().position();
    garageRotation = transform().rotation();
}

void CameraScript::onDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

Camera* CameraScript::lookUpCamera() {
    if (!cam) cam.reset(getComponent<Camera>());
    return cam.get();
}

void CameraScript::toGarage() {
    transform().setPositionAndRotation(garagePosition, garageRotation);
    if (Camera* c = lookUpCamera()) c->fieldOfView = kMenuFieldOfView;
}

void CameraScript::GameplayStarted() {
    if (!player) player.reset(scene().findObjectOfType<Player>());
    transform().setPositionAndRotation(startPosition, quatFromEuler(startEuler));
    timeSinceLevelLoad = Time::timeSinceLevelLoad();
    gunShake = boostShake = false;
}

void CameraScript::lateUpdate() {
    if (!Player::inGameplay()) return;
    const float dt = Time::deltaTime();
    Camera* c = lookUpCamera();
    Player* bike = player.get();
    if (!bike) {
        player.reset(scene().findObjectOfType<Player>());
        bike = player.get();
    }

    // 2. No bike yet, or the start pose: creep forward.
    if (!bike || Time::timeSinceLevelLoad() < timeSinceLevelLoad + kStartDelay) {
        transform().setPosition(transform().position() + glm::vec3(0, 0, kCreepSpeed * dt));
        return;
    }
    // 1.1 Field of view.
    if (c) c->fieldOfView = lerp(c->fieldOfView, targetFieldOfView, 3 * dt);
    if (gameover) return;
    // 1.3 A pure pitch, eased.
    transform().setRotation(nlerp(transform().rotation(), quatFromEuler({rotation * 0.25f, 0, 0}), 2 * dt));
    // 1.4 Follow: the bike's x, the authored height, the anchor's z.
    const glm::vec3 bikePos = bike->transform().position();
    const float anchorZ = tpsCam ? tpsCam->transform().position().z : bikePos.z;
    targetPosition = {bikePos.x, defaultTargetY, anchorZ};
    // 1.5-1.6 Shakes.
    if (gunShake && !bike->immobilized) {
        glm::vec3 s = Random::insideUnitSphere() * gunShakeAmount;
        targetPosition = {bikePos.x + s.x, defaultTargetY + s.y, targetPosition.z};
    }
    if (boostShake && !bike->immobilized) {
        glm::vec3 s = Random::insideUnitSphere() * boostShakeAmount * 2.0f;
        targetPosition.z += s.z;
    }
    // 1.7
    transform().setPosition(targetPosition);
    targetFieldOfView = tpsFOV + (boostShake ? boostFieldOfViewGain : 0);
}

} // namespace hl
