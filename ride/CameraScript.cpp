/*
 * Rebuilds the camera's position each frame of a run from the bike, the anchor and the shakes,
 * while rotation and field of view ease on from their last values. awake records the scene pose
 * that toGarage restores. GameplayStarted sets the start pose and the clock value from which
 * lateUpdate counts the creep before the follow takes over.
 */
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
}

void CameraScript::awake() {
    registerInstance(this);
    garagePosition = transform().position();
    garageRotation = transform().rotation();
}

void CameraScript::onDestroy() {
    unregisterInstance(this);
}

Camera* CameraScript::lookUpCamera() {
    if (!cam) cam.reset(getComponent<Camera>());
    return cam.get();
}

// Copies the two values that also live as run state: assigning tuning alone would leave
// targetFieldOfView and boostShakeAmount at their old numbers.
void CameraScript::setTuning(const CameraTuning& t) {
    tuning = t;
    targetFieldOfView = t.targetFieldOfView;
    boostShakeAmount = t.boostShakeAmount;
}

void CameraScript::toGarage() {
    transform().setPositionAndRotation(garagePosition, garageRotation);
    if (Camera* c = lookUpCamera()) c->fieldOfView = kMenuFieldOfView;
}

void CameraScript::GameplayStarted() {
    if (!player) player.reset(scene().findObjectOfType<Player>());
    transform().setPositionAndRotation(tuning.startPosition, quatFromEuler(tuning.startEuler));
    timeSinceLevelLoad = Time::timeSinceLevelLoad();
    gunShake = boostShake = false;
}

void CameraScript::lateUpdate() {
    // Outside a running run lateUpdate leaves the camera alone, so the pose set by toGarage holds.
    if (!runRunning(RunOwner::find(run, scene()))) return;
    const float dt = Time::deltaTime();
    Camera* c = lookUpCamera();
    Player* bike = player.get();
    if (!bike) {
        player.reset(scene().findObjectOfType<Player>());
        bike = player.get();
    }

    // No bike yet, or the start pose: creep forward.
    if (!bike || Time::timeSinceLevelLoad() < timeSinceLevelLoad + kStartDelay) {
        // With a bike present, the whole delay adds about 3 x 1.5 = 4.5 units to z.
        transform().setPosition(transform().position() + glm::vec3(0, 0, kCreepSpeed * dt));
        return;
    }
    // Field of view.
    if (c) c->fieldOfView = lerp(c->fieldOfView, targetFieldOfView, tuning.fieldOfViewEasing * dt);
    if (gameover) return;
    // A pure pitch, eased.
    transform().setRotation(nlerp(transform().rotation(), quatFromEuler({tuning.rotation * 0.25f, 0, 0}),
                                 tuning.pitchEasing * dt));
    // Follow: the bike's x, the authored height, the anchor's z.
    const glm::vec3 bikePos = bike->transform().position();
    const float anchorZ = tpsCam ? tpsCam->transform().position().z : bikePos.z;
    // Built afresh from the bike each frame, so shake offsets do not add up over frames.
    targetPosition = {bikePos.x, tuning.defaultTargetY, anchorZ};
    // Shakes.
    if (gunShake && !bike->immobilized) {
        glm::vec3 s = Random::insideUnitSphere() * tuning.gunShakeAmount;
        targetPosition = {bikePos.x + s.x, tuning.defaultTargetY + s.y, targetPosition.z};
    }
    if (boostShake && !bike->immobilized) {
        // With the default values, 0.5 x 2 shifts z by up to 1 unit, on top of any gun shake in x
        // and y.
        glm::vec3 s = Random::insideUnitSphere() * boostShakeAmount * tuning.boostShakeScale;
        targetPosition.z += s.z;
    }
    // Take the pose; the next frame eases the view towards the follow's field of view.
    transform().setPosition(targetPosition);
    targetFieldOfView = tuning.tpsFOV + (boostShake ? tuning.boostFieldOfViewGain : 0);
}

} // namespace hl
