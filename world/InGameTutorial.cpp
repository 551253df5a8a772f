// The lessons' flow: the per-frame watch, the pass checks, the timers and the close of a step.
// The choice of a step is in InGameTutorialSteps.cpp, the overlay's handling in
// InGameTutorialOverlay.cpp.
#include "world/InGameTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"

#include <cmath>

namespace hl {

namespace {

bool is_pickup_step(TutorialState s) {
    return s == TutorialState::Fuel || s == TutorialState::RepairKit || s == TutorialState::Armor;
}
} // namespace

void InGameTutorial::awake() {
    registerInstance(this);
    rearmDelay();
    show(tutorialScreen, false);
    found_.reserve(256); // every pickup of the pools, diamonds included
}

void InGameTutorial::onDestroy() {
    unregisterInstance(this);
}

float InGameTutorial::runTimeScale() {
    const InGameTutorial* t = MaybeInstance();
    return t && t->pausesRun() ? 0.0f : 1.0f;
}

bool InGameTutorial::passed(TutorialState s) { return Prefs::getInt(tutorialPreferenceKey(s), 0) != 0; }

void InGameTutorial::update() {
    // Off the gameplay screen the overlay goes; the open step stays open.
    if (!link.ask(link.onGameplayScreen)) {
        if (tutorialScreen && tutorialScreen->activeSelf()) {
            show(tutorialScreen, false);
            hiddenOffScreen_ = currentState != TutorialState::None;
        }
        return;
    }
    // Back from the pause panel with a step open: it shows again and still holds the game.
    if (hiddenOffScreen_) {
        hiddenOffScreen_ = false;
        if (currentState != TutorialState::None) {
            show(tutorialScreen, true);
            if (pausesRun()) Time::setTimeScale(0);
        }
    }
    onGoingTutorial();
    currentDelayBeforeNextTutorial -= Time::deltaTime();
    if (currentDelayBeforeNextTutorial <= 0 && currentState == TutorialState::None) startTutorial();
}

void InGameTutorial::onGoingTutorial() {
    switch (currentState) {
    case TutorialState::Tilt:
        if (std::abs(Input::acceleration().x) > kTiltPassed) passTutorial();
        break;
    case TutorialState::Boost:
        if (link.ask(link.isBoosting)) passTutorial();
        break;
    case TutorialState::Brake:
        if (link.ask(link.isBraking)) passTutorial();
        break;
    case TutorialState::Shoot:
        if (link.ask(link.gunPressed)) passTutorial();
        break;
    case TutorialState::Aim:
        if (link.gunInputX && std::abs(link.gunInputX()) > kAimPassed) passTutorial();
        break;
    case TutorialState::Fuel:
    case TutorialState::RepairKit:
    case TutorialState::Armor: {
        const Collectible* c = collectibleOf(currentState).get();
        if (c && c->transform().position().z - bikeZ() < kReachedPickup) passTutorial();
        break;
    }
    case TutorialState::EnemyMineHack:
        if (!link.ask(link.areMinesUpAhead)) passTutorial();
        break;
    default:
        break; // passed only through passTutorial()
    }
}

void InGameTutorial::passTutorial() {
    if (currentState != TutorialState::None) tutorialPassed(currentState);
}

void InGameTutorial::tutorialPassed(TutorialState state) {
    // A pickup's step still paused on the HUD icon goes on to follow the pickup first.
    if (is_pickup_step(state) && !following_ && link.ask(link.onGameplayScreen)) {
        stopTimers();
        startRoutine(changePointerTarget(0)); // no wait: it is done when this returns
        return;
    }
    stopTimers();
    show(tutorialScreen, false);
    hideHands();
    if (state == TutorialState::Tilt || state == TutorialState::Touch) {
        show(state == TutorialState::Tilt ? tilt : touch, false);
    } else {
        putBack();
    }
    rearmDelay();
    Prefs::setInt(tutorialPreferenceKey(state), 1);
    currentState = TutorialState::None;
    following_ = false;
    hiddenOffScreen_ = false;
    if (link.pointAt) link.pointAt(nullptr);
    resumeGame();
}

void InGameTutorial::withdrawTutorial() {
    if (currentState == TutorialState::None) return;
    const bool paused = pausesRun();
    stopTimers();
    show(tutorialScreen, false);
    hideHands();
    show(tilt, false);
    show(touch, false);
    putBack();
    currentState = TutorialState::None;
    following_ = false;
    hiddenOffScreen_ = false;
    if (link.pointAt) link.pointAt(nullptr);
    rearmDelay();
    if (paused) resumeGame();
}

Routine InGameTutorial::changePointerTarget(float delayTime) {
    if (delayTime > 0) co_await waitForSecondsRealtime(delayTime);
    pointerRoutine_ = 0;
    if (!is_pickup_step(currentState)) co_return;
    following_ = true;
    resumeGame();
    fadeBackdrop(0);
    setBackdropBlocks(false);
    show(buttonSkip, false);
    if (link.pointAt) {
        Collectible* c = collectibleOf(currentState).get();
        link.pointAt(c ? &c->gameObject() : nullptr);
    }
}

Routine InGameTutorial::passAfter(float delayTime) {
    co_await waitForSecondsRealtime(delayTime);
    passRoutine_ = 0;
    passTutorial();
}

void InGameTutorial::stopTimers() {
    if (pointerRoutine_) stopRoutine(pointerRoutine_);
    if (passRoutine_) stopRoutine(passRoutine_);
    pointerRoutine_ = passRoutine_ = 0;
}

void InGameTutorial::pauseGame() { Time::setTimeScale(0); }

// Only on the gameplay screen: under the pause panel or its resume count the clock stays stopped,
// and their own resume finds no step holding it any more.
void InGameTutorial::resumeGame() {
    if (link.ask(link.runMayMove)) Time::setTimeScale(1);
}

} // namespace hl
