#include "ride/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "progression/InGameData.h"
#include "ride/BikePickups.h"
#include "ride/CameraScript.h"
#include "world/LevelManager.h"
#include "services/Settings.h"

namespace hl {

bool Player::soundOn() { return Settings::soundOn(); }

void Player::awake() { lookUpBody(); }

LevelManager* Player::levelManager() const {
    if (!levelRef) levelRef.reset(scene().findObjectOfType<LevelManager>(true));
    return levelRef.get();
}

InGameData* Player::dataStore() const {
    if (!storeRef) storeRef.reset(scene().findObjectOfType<InGameData>(true));
    return storeRef.get();
}

bool Player::lookUpBody() {
    if (!rb) rb.reset(getComponent<Rigidbody>());
    if (!boxCollider) boxCollider.reset(getComponent<BoxCollider>());
    return bool(rb);
}

float Player::runStartMark() const {
    CameraScript* cam = CameraScript::Instance();
    return cam ? cam->timeSinceLevelLoad : runStartTime_;
}

// One frame of a run, in the order the rules are written.
void Player::update() {
    if (!inGameplay()) {
        // Back in the menus after a crash: the fallen bike must not drop for as long as they stay.
        if (runInMenus(runOwner()) && rb && rb->useGravity()) {
            rb->setUseGravity(false);
            rb->setVelocity(glm::vec3(0));
            rb->setAngularVelocity(glm::vec3(0));
        }
        return;
    }
    const float dt = Time::deltaTime();
    float z = transform().position().z;

    // Clock and distance.
    if (RunCounters* c = counters()) {
        c->timePlayed += dt;
        c->distanceTravelled = int(z) - startingPoint;
    }

    // Driving.
    if (!immobilized) {
        // Input, once the start pose is over.
        if (Time::timeSinceLevelLoad() > runStartMark() + kInputDelay) {
            if (Application::isEditor()) inputEditor();
            else inputMobile();
            inputController();
        }
        steer();
        accelerate(dt);
        updateBoost(dt);
        trackTopSpeed(dt);
        drive(dt);
        turn(dt);
        hover();
        z = transform().position().z;
        // The level's distance objective takes the same stretch the tank pays for, so each unit
        // ridden counts once; a bike that is down has stopped travelling.
        if (LevelManager* level = levelManager())
            if (level->countsObjectives() && !isHeadStart && level->travelDistance > 0)
                level->travelDistance -= z - PreviousZPosition;
        burnFuel();
        PreviousZPosition = z;
    }

    // Shadow, warnings and the arrow to the next fuel can, also while the bike is down.
    placeShadow();
    warnLowFuel();
    if (BikePickups* p = pickups()) p->trackFuelCan();
}

} // namespace hl
