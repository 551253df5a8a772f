/*
 * Passes the lessons' wishes on to the pointing hand and the swipe hint, and writes the lessons'
 * state into the dump. `registerDump` installs two callbacks that hold a `Ref` to the tutorial and
 * call the static writers only while it still resolves. The writers only read the tutorial.
 */
#include "ui/TutorialOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ui/PointHand.h"
#include "ui/SliderAnimation.h"
#include "world/InGameTutorial.h"

namespace hl {

void TutorialOverlay::pointAt(GameObject* target) {
    if (PointHand* hand = pointHand.get()) hand->Target.reset(target);
}

void TutorialOverlay::setSlideSize(float width, float height) {
    // The running swipe reads the width afresh for each move, so a new size applies from the next
    // move without a restart. The height does not affect the motion.
    if (SliderAnimation* s = slider.get()) s->size = {width, height};
}

void TutorialOverlay::writeTutorialSection(const InGameTutorial& t, Json& s) {
    s["currentState"] = tutorialStateName(t.currentState);
    s["currentDelayBeforeNextTutorial"] = t.currentDelayBeforeNextTutorial;
    const GameObject* lifted = t.liftedElement();
    // Written as null rather than left out, so the key is present either way.
    s["lifted"] = lifted ? Json(lifted->name()) : Json(nullptr);
    s["following"] = t.following();
    Json passed = Json::object();
    for (int i = 0; i < kTutorialStateCount; ++i)
        if (TutorialState(i) != TutorialState::None)
            passed[tutorialStateName(TutorialState(i))] = InGameTutorial::passed(TutorialState(i));
    s["passed"] = passed;
    // Any missing link, from the overlay screen to the hand's target, ends in a null
    // `pointerTarget`.
    const TutorialOverlay* overlay = t.tutorialScreen ? t.tutorialScreen->getComponent<TutorialOverlay>() : nullptr;
    const PointHand* hand = overlay ? overlay->pointHand.get() : nullptr;
    const GameObject* target = hand ? hand->Target.get() : nullptr;
    s["pointerTarget"] = target ? Json(target->name()) : Json(nullptr);
}

void TutorialOverlay::writeTutorialUi(const InGameTutorial& t, Json& ui) {
    const GameObject* screen = t.tutorialScreen.get();
    if (!screen) return;
    const bool open = screen->activeInHierarchy();
    Json& visible = ui["visible"];
    visible["tutorialScreen"] = open;
    auto put = [&visible](const char* name, const Ref<GameObject>& go) {
        // Counts the parents too: a hand left active on a closed overlay is reported as not
        // visible.
        visible[name] = go && go->activeInHierarchy();
    };
    put("blinkingHand", t.blinkingHand);
    put("movingHand", t.movingHand);
    put("pointingHand", t.pointingHand);
    put("tilt", t.tilt);
    put("touch", t.touch);
    put("buttonSkipTutorial", t.buttonSkip);
    // Only while the overlay is open, so a leftover instruction is not reported as shown.
    if (open && t.onScreenInstruction) ui["texts"]["onScreenInstruction"] = t.onScreenInstruction->text;
}

void TutorialOverlay::registerDump(InGameTutorial& tutorial) {
    DumpRegistry::add("tutorial", [lessons = Ref<InGameTutorial>(tutorial)](Json& s) {
        if (const InGameTutorial* t = lessons.get()) writeTutorialSection(*t, s);
    });
    DumpRegistry::extend("ui", "tutorial", [lessons = Ref<InGameTutorial>(tutorial)](Json& ui) {
        if (const InGameTutorial* t = lessons.get()) writeTutorialUi(*t, ui);
    });
}

} // namespace hl
