#include "ride/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "ride/CameraScript.h"
#include "ui/UIManager.h"
#include "world/LevelManager.h"

namespace hl {

bool Player::inGameplay() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->currentScreen == GameScreen::Gameplay;
}

bool Player::soundOn() { return Prefs::getInt("isSound", 0) == 0; }

void Player::awake() { lookUpBody(); }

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
        UIManager* ui = UIManager::Instance();
        if (ui && isMenuScreen(ui->currentScreen) && rb && rb->useGravity()) {
            rb->setUseGravity(false);
            rb->setVelocity(glm::vec3(0));
            rb->setAngularVelocity(glm::vec3(0));
        }
        return;
    }
    const float dt = Time::deltaTime();
    float z = transform().position().z;

    // 1. Clock and distance.
    timePlayed += dt;
    distanceTravelled = int(z) - startingPoint;

    // 2. The level's distance objective counts even while the bike is down.
    if (LevelManager* level = LevelManager::Instance())
        if (level->currentLevel > 0 && !level->levelConcluded && !isHeadStart && level->travelDistance > 0)
            level->travelDistance -= z - PreviousZPosition;

    // 3-13. Driving.
    if (!immobilized) {
        // 4. Input, once the start pose is over.
        if (Time::timeSinceLevelLoad() > runStartMark() + kInputDelay) {
            if (Application::isEditor()) inputEditor();
            else inputMobile();
            inputController();
        }
        steer();               // 5
        accelerate(dt);        // 6
        updateBoost(dt);       // 7
        trackTopSpeed(dt);     // 8
        drive(dt);             // 9
        turn(dt);              // 10
        hover();               // 11
        z = transform().position().z;
        burnFuel();            // 12
        PreviousZPosition = z; // 13
    }

    // 14-16. Shadow and warnings, also while the bike is down.
    placeShadow();
    warnLowFuel();
    warnLowHealth();
}

} // namespace hl
