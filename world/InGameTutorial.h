#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "engine/core/Ref.h"
#include "world/Collectible.h"
#include "world/TutorialLink.h"
#include "world/TutorialState.h"
#include "world/TutorialTuning.h"

#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

namespace hl {

namespace ui {
class Image;
class Text;
} // namespace ui

// The lessons of a run, one at a time: when the run has gone on for a while with no step open, it
// picks the first step not passed before whose situation is present now, pauses the game, dims the
// screen, lifts the control or HUD element the step is about above the dimming, shows its
// instruction and a hand, and waits for the player to do it. A passed step resumes the game and is
// stored in the preferences ("Tutorial" + its name = 1), so it never shows again. It owns its
// pause: the screens ask `runTimeScale()` before they let the clock run again.
class InGameTutorial : public Component, public GlobalInstance<InGameTutorial, "InGameTutorial"> {
public:
    static constexpr float kPointerSeconds = 3;     // a pickup's step: paused on the HUD icon this long
    static constexpr float kWantedLevelSeconds = 4; // the wanted level's step passes by itself
    static constexpr float kFadeSeconds = 0.25f;    // the dimming fades in and out this fast
    static constexpr float kReachedPickup = 10;     // a pickup this near ahead has been reached
    static constexpr float kRangeBand = 20;         // a pickup opens its step only within this of the range
    static constexpr float kEnemyAhead = 20;        // an ability step's enemy is more than this ahead
    static constexpr float kHackEnemyAhead = 10;    // ...10 for the hack over a mine field
    static constexpr float kTiltPassed = 0.4f;      // |acceleration x| that passes the tilt step
    static constexpr float kAimPassed = 0.4f;       // |gun input x| that passes the aim step

    // Authored (assets/tuning/tutorial.json).
    TutorialTuning tuning;

    // Run state.
    TutorialState currentState = TutorialState::None;
    float currentDelayBeforeNextTutorial = 0; // set to the delay when created
    Ref<GameObject> previousParent;           // where the lifted element came from
    int previousSiblingIndex = 0;
    Ref<Collectible> fuelCollectible, repairKitCollectible, armorCollectible; // kept once found

    // The overlay (authored).
    Ref<GameObject> tutorialScreen; // backdrop, hands, instruction and skip button; hidden when created
    Ref<ui::Text> onScreenInstruction;
    Ref<ui::Image> backdrop;
    Ref<GameObject> blinkingHand, movingHand, pointingHand;
    Ref<GameObject> tilt, touch; // the control steps' panels
    Ref<GameObject> buttonSkip;
    // The HUD elements the steps lift above the dimming, and the icons the pointing hand points at.
    Ref<GameObject> buttonBoost, buttonBrake, buttonShockwave, buttonTimeTravel, buttonHacktivist, buttonShield,
        buttonMissile, gun, fuel, repairkit, armor, WantedLevel;
    Ref<ui::Image> avatarFuel, avatarRepairkit, avatarArmor;
    // An element's twin that goes above the dimming with it (its texts, which the HUD draws apart
    // from its sprites), by element.
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> liftedWith;

    // What it needs from above the world.
    TutorialLink link;

    void awake() override;
    void onDestroy() override;
    void update() override;

    // Passes the open step, if any: by the abilities, the touch steering, the run's end, the
    // wanted level's timer and the skip button.
    void passTutorial();
    void startTutorial();
    void assignTutorial(TutorialState state);
    void tutorialPassed(TutorialState state);
    void onGoingTutorial();
    bool findCollectible(CollectibleType type);
    Routine changePointerTarget(float delayTime);
    Routine passAfter(float delayTime);

    // The delay before the next step starts again (a run starts, restarts or resumes).
    void rearmDelay() { currentDelayBeforeNextTutorial = tuning.delayBeforeNextTutorial; }
    // A new run starts: a step left open in the last one is taken back without being stored.
    void withdrawTutorial();

    // Whether a step holds the game paused now (a pickup's step lets it run once the hand follows).
    bool pausesRun() const { return currentState != TutorialState::None && !following_; }
    // The time scale a resumed run should have: 0 while a step holds it paused.
    static float runTimeScale();

    // Whether the step's preference says it was passed.
    static bool passed(TutorialState s);
    // The element an open step lifted, if any.
    GameObject* liftedElement() const { return lifted_.get(); }
    bool following() const { return following_; }

private:
    bool openFirstPhase();
    bool openSecondPhase();
    bool collectibleInRange(TutorialState step, CollectibleType type);
    bool abilityReady(TutorialAbility a, int powerupId, bool needEnemy, float enemyAhead);
    float bikeZ() const { return link.bikeZ ? link.bikeZ() : 0; }
    Ref<Collectible>& collectibleOf(TutorialState s);
    GameObject* elementOf(TutorialState s) const;

    void pauseGame();
    void resumeGame();
    void fadeBackdrop(float alpha);
    void setBackdropBlocks(bool blocks);
    void show(const Ref<GameObject>& go, bool on);
    void hideHands();
    void lift(GameObject* element);
    void putBack();
    void placeHandOn(GameObject& hand, GameObject* element);
    void pointFrom(ui::Image* icon, GameObject* rowFrom);
    void stopTimers();

    // One object above the dimming: where it came from and what lifting added to its anchored
    // position, taken off when it goes back.
    struct Lifted {
        Ref<GameObject> object, parent;
        int siblingIndex = 0;
        glm::vec2 shift{0};
    };
    bool liftOne(GameObject& object, Lifted& out);
    void putBackOne(Lifted& part);
    Ref<GameObject> lifted_;
    Lifted element_, twin_;
    bool following_ = false;      // a pickup's step: the hand follows the pickup and the game runs
    bool hiddenOffScreen_ = false; // the overlay was hidden because the gameplay screen was left
    RoutineId pointerRoutine_ = 0, passRoutine_ = 0;
    uint32_t fadeTween_ = 0;
    std::vector<Collectible*> found_; // scratch of the pickup search
};

} // namespace hl
