/*
 * Runs the briefing's clock: `show` rewinds it and makes the panel opaque, `update` advances it
 * during a run and then hides the object.
 */
#include "ui/LevelBriefing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace hl {

void LevelBriefing::show() {
    shownFor_ = 0;
    const bool words = text && !text->text.empty();
    if (ui::CanvasGroup* g = group.get()) g->alpha = 1;
    if (gameObject().activeSelf() != words) gameObject().setActive(words);
}

void LevelBriefing::update() {
    if (!runRunning(RunOwner::find(run, scene()))) return;
    shownFor_ += Time::deltaTime();
    // Negative during the hold, which the clamp turns into full opacity. With 5 and 0.75, at 5.3 s
    // it is 0.4, so alpha is 0.6.
    const float fade = fadeSeconds > 0 ? (shownFor_ - holdSeconds) / fadeSeconds : shownFor_ - holdSeconds;
    if (ui::CanvasGroup* g = group.get()) g->alpha = 1 - clamp01(fade);
    // Faded out: off the screen until it is asked for again.
    if (fade >= 1) gameObject().setActive(false);
}

} // namespace hl
