#include "ride/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiSystem.h"
#include "ride/BikeAbilities.h"
#include "services/Settings.h"
#include "world/InGameTutorial.h"

#include <algorithm>

namespace hl {

namespace {
constexpr float kStickDeadZone = 0.35f;
constexpr float kTriggerPressed = 0.3f;
} // namespace

// On-screen controls and the keyboard call these.
void Player::OnLeftButtonDown() {
    leftButtonDown = true;
    rightButtonDown = false;
}
void Player::OnLeftButtonUp() { leftButtonDown = false; }
void Player::OnRightButtonDown() {
    leftButtonDown = false;
    rightButtonDown = true;
}
void Player::OnRightButtonUp() { rightButtonDown = false; }

void Player::OnBoostDown() {
    isBoosting = true;
    if (ParticleSystem* flame = boostPS.get())
        if (!flame->gameObject().activeSelf()) flame->gameObject().setActive(true);
    if (AudioSource* s = boostAS.get())
        if (soundOn()) s->play();
}

void Player::OnBoostUp() {
    isBoosting = false;
    if (AudioSource* s = boostAS.get()) s->stop();
}

void Player::OnBrakeDown() { isBraking = true; }
void Player::OnBrakeUp() { isBraking = false; }

// The desktop keyboard: steer, brake and boost are re-read every frame.
void Player::inputEditor() {
    // Nothing held unless a key says so this frame.
    isBraking = leftButtonDown = rightButtonDown = false;
    // Right wins when both are held.
    if ((Input::getKey("A") || Input::getKey("Left")) && !timeTravelling) OnLeftButtonDown();
    if ((Input::getKey("D") || Input::getKey("Right")) && !timeTravelling) OnRightButtonDown();
    // Brake while the key is held.
    if (Input::getKey("S") || Input::getKey("Down")) isBraking = true;
    // Boost starts on the press only.
    if (Input::getKeyDown("LeftShift")) OnBoostDown();
    if (Input::getKeyUp("LeftShift")) OnBoostUp();
    // Abilities fire on the press, so a tap shorter than a frame still counts.
    if (BikeAbilities* a = abilities()) {
        if (Input::getKeyDown("E")) a->ActivateShield();
        if (Input::getKeyDown("F")) a->FireMissile();
        if (Input::getKeyDown("Q")) a->ActivateEMP();
        if (Input::getKeyDown("H")) a->Hack();
        if (Input::getKeyDown("Space")) a->startTimeTravel();
    }
}

// The phone: tilt sets the heading, or a touch on either half of the screen steers.
void Player::inputMobile() {
    // No steering during a time-travel jump.
    if (timeTravelling) return;
    // Tilt; the steer flags stay as the on-screen buttons left them.
    if (Settings::control() == ControlMode::Tilt) {
        turnDirection = std::clamp(Input::acceleration().x * tiltSensitivity, -turnRange, turnRange);
        return;
    }
    // Touch.
    leftButtonDown = rightButtonDown = false;
    const int count = Input::touchCount();
    if (count == 0) return;
    // The last touch that is not on a control; touch 0 when all are.
    int picked = 0;
    for (int i = count - 1; i >= 0; i--)
        if (!ui::UiSystem::pointerOverUI(Input::getTouch(i).fingerId)) {
            picked = i;
            break;
        }
    const Touch& touch = Input::getTouch(picked);
    if (ui::UiSystem::pointerOverUI(touch.fingerId)) return;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) return;
    // Halves of the screen; the middle pixel column steers neither way.
    const int middle = Camera::screenSize().x / 2;
    if (touch.position.x == float(middle)) return;
    // A steering touch passes the touch lesson.
    if (InGameTutorial* t = InGameTutorial::Instance(); t && t->currentState == TutorialState::Touch)
        t->passTutorial();
    if (touch.position.x < float(middle)) OnLeftButtonDown();
    if (touch.position.x > float(middle)) OnRightButtonDown();
}

// A game controller on top of either path. Its held controls are applied every frame, and what it
// set is released when it lets go, so it never leaves a flag stuck in tilt mode.
void Player::inputController() {
    if (!Input::controllerConnected()) {
        controllerSteering_ = controllerBraking_ = false;
        if (controllerBoostHeld_) OnBoostUp();
        controllerBoostHeld_ = false;
        return;
    }
    const float x = Input::controllerAxis("LeftX");
    const bool left = x < -kStickDeadZone || Input::controllerButton("dpleft");
    const bool right = x > kStickDeadZone || Input::controllerButton("dpright");
    const bool braking =
        Input::controllerAxis("TriggerLeft") > kTriggerPressed || Input::controllerButton("b");
    const bool boosting =
        Input::controllerAxis("TriggerRight") > kTriggerPressed || Input::controllerButton("a");

    if (!timeTravelling) {
        if (right)
            OnRightButtonDown();
        else if (left)
            OnLeftButtonDown();
        else if (controllerSteering_)
            leftButtonDown = rightButtonDown = false;
        controllerSteering_ = left || right;
    }
    if (braking)
        isBraking = true;
    else if (controllerBraking_)
        isBraking = false;
    controllerBraking_ = braking;

    if (boosting && !controllerBoostHeld_) OnBoostDown();
    if (!boosting && controllerBoostHeld_) OnBoostUp();
    controllerBoostHeld_ = boosting;

    // The abilities on the buttons the thumbs leave free, on the press as on the keyboard.
    if (BikeAbilities* a = abilities()) {
        if (Input::controllerButtonDown("x")) a->ActivateShield();
        if (Input::controllerButtonDown("y")) a->FireMissile();
        if (Input::controllerButtonDown("leftshoulder")) a->ActivateEMP();
        if (Input::controllerButtonDown("dpup")) a->Hack();
        if (Input::controllerButtonDown("dpdown")) a->startTimeTravel();
    }
}

} // namespace hl
