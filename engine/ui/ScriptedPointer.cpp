/*
 * Plays queued gestures by feeding made-up input into Input, one stage for each step() call. Press
 * fixes the screen points from_ and to_, which Move and Release then use without looking at the
 * target again, so a target that moves is not followed. head_ walks along the queue, and the
 * storage is emptied once the last gesture is done.
 */
#include "engine/ui/ScriptedPointer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace hl::ui {

// Zero delta with zero seconds is what step() reads as a click, going from Press straight to
// Release.
void ScriptedPointer::click(GameObject& target) { queue_.push_back({Ref<GameObject>(target), {0, 0}, 0}); }

void ScriptedPointer::drag(GameObject& target, glm::vec2 delta, float seconds) {
    queue_.push_back({Ref<GameObject>(target), delta, std::max(seconds, 0.0f)});
}

void ScriptedPointer::clear() {
    queue_.clear();
    head_ = 0;
    stage_ = Stage::Press;
}

void ScriptedPointer::feed(glm::vec2 pos, int phase) {
    if (Input::mouseAsTouch()) {
        Input::feedTouch(0, pos,
                         phase == 0   ? TouchPhase::Began
                         : phase == 1 ? TouchPhase::Moved
                                      : TouchPhase::Ended);
        return;
    }
    // The position goes in before the button, so the button changes at the new place; a move
    // leaves the button as it was.
    Input::feedMouseMove(pos);
    if (phase != 1) Input::feedMouseButton(0, phase == 0);
}

void ScriptedPointer::step(UiSystem& ui, Scene& scene) {
    if (!busy()) return;
    Gesture& g = queue_[head_];
    switch (stage_) {
    case Stage::Press: {
        GameObject* go = g.target.get();
        auto* rt = go ? go->getComponent<RectTransform>() : nullptr;
        if (!go || !rt || !go->activeInHierarchy()) {
            Log::warning("script: the object to press is gone or inactive; skipped");
            // The stage stays at Press, so the next gesture starts on the next step.
            head_++;
            break;
        }
        from_ = rt->screenCenter();
        Canvas* canvas = rt->canvas();
        to_ = from_ + g.delta * (canvas ? canvas->scaleFactor() : 1.0f);
        // Say where a covered target's press really lands: the script line then reads as a bug report.
        GameObject* hit = ui.raycast(scene, from_);
        GameObject* handler = PointerRouter::handlerObject<IPointerClickHandler>(hit);
        // Silent when the hit is the target, lies below it, or passes its click up to it.
        // Otherwise it is only logged: the press is still fed.
        if (!hit || (handler != go && !hit->transform().isChildOf(go->transform()) && hit != go))
            Log::info("script: press on %s lands on %s", go->name().c_str(),
                      hit ? hit->name().c_str() : "nothing");
        feed(from_, 0);
        elapsed_ = 0;
        stage_ = g.delta == glm::vec2(0) && g.seconds <= 0 ? Stage::Release : Stage::Move;
        break;
    }
    case Stage::Move: {
        elapsed_ += Time::unscaledDeltaTime();
        // The cap makes the last move end at the goal: 0.25 seconds at 0.1 a frame gives 0.4, 0.8,
        // then 1. With zero seconds the first move arrives.
        float f = g.seconds > 0 ? std::min(elapsed_ / g.seconds, 1.0f) : 1.0f;
        feed(from_ + (to_ - from_) * f, 1);
        if (f >= 1) stage_ = Stage::Release;
        break;
    }
    case Stage::Release:
        feed(to_, 2);
        head_++;
        stage_ = Stage::Press;
        break;
    }
    if (head_ >= queue_.size()) clear();
}

} // namespace hl::ui
