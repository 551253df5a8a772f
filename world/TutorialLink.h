#pragma once
#include <functional>

namespace hl {

class GameObject;

// The bike's five abilities in its own order (hack, shockwave, time travel, shield, missile).
enum class TutorialAbility { Hacktivist = 0, Emp = 1, TimeTravel = 2, Shield = 3, Missile = 4 };

// What the lessons read of the bike, its controls and the screens, and what they ask of the
// overlay's hands, connected by the scene assembly in game/ (all of them live above the world).
// An empty callback answers "no" (or 0) and does nothing.
struct TutorialLink {
    // The screens.
    std::function<bool()> onGameplayScreen; // a run shows (the gameplay screen)
    std::function<bool()> runMayMove;       // ...and is not held by the pause or its resume count

    // The bike.
    std::function<bool()> bikePresent;
    std::function<float()> bikeZ;
    std::function<bool()> isBoosting;
    std::function<bool()> isBraking;
    std::function<void()> releaseBoostAndBrake; // a step opens: neither is held any more
    std::function<bool()> isEnemyUpAhead;
    std::function<float()> enemyZ; // the chasing enemy's z, when one is up ahead
    std::function<bool()> areMinesUpAhead;
    std::function<int(TutorialAbility)> charges;    // the bike's per-run charges (no level gifts)
    std::function<bool(TutorialAbility)> buttonLit; // the HUD's button shows the ability usable now

    // The gun slider and the first joystick of the scene.
    std::function<bool()> gunPressed;
    std::function<float()> gunInputX;
    std::function<void()> resetJoystick;

    // The hands.
    std::function<void(float width, float height)> slideSize; // the moving hand's swipe
    std::function<void(GameObject* target)> pointAt;          // the pointing hand follows it (null: stays)

    bool ask(const std::function<bool()>& f) const { return f && f(); }
};

} // namespace hl
