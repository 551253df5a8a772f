#include "ui/HudCountdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ScreenSwitch.h"
#include "world/InGameTutorial.h"

#include <cmath>

namespace hl {

void HudResumeCountdown::awake() {
    if (countdown) {
        countdown->text.reserve(4);
        countdown->gameObject().setActive(false);
    }
}

// The HUD opens again: from the pause panel it counts, from anywhere else it does not.
void HudResumeCountdown::onEnable() {
    ScreenSwitch* ui = screens.get();
    if (ui && ui->currentScreen() == GameScreen::Pause) begin();
}

void HudResumeCountdown::begin() {
    left_ = kSeconds;
    shown_ = 0;
    settle_ = true;
    hold();
}

// The clock runs again and the run's phase is the screen's own: a restart starts at once, and
// a pause asked for meanwhile stops the clock itself a moment later, as it always does.
void HudResumeCountdown::cancel() {
    if (!counting()) return;
    left_ = 0;
    if (countdown) countdown->gameObject().setActive(false);
    Time::setTimeScale(InGameTutorial::runTimeScale());
    if (ScreenSwitch* ui = screens.get()) ui->setCurrentScreen(ui->currentScreen());
}

// Frozen and without input, as in the pause, until the count ends.
void HudResumeCountdown::hold() {
    Time::setTimeScale(0);
    if (RunOwner* r = RunOwner::find(run, scene())) r->setPhase(RunPhase::Halted);
}

// The side clusters fly in on scaled time, which the count stops: they land at once instead.
void HudResumeCountdown::settleClusters() {
    settle_ = false;
    Transform* panel = transform().parent();
    if (!panel) return;
    for (int i = 0; i < 2 && i < panel->childCount(); ++i)
        if (auto* cluster = panel->child(i)->gameObject().getComponent<ui::RectTransform>())
            Tweens::killAll(cluster, true);
}

void HudResumeCountdown::update() {
    if (!counting()) return;
    if (settle_) settleClusters();
    ScreenSwitch* ui = screens.get();
    // Left for another screen while counting.
    if (ui && ui->currentScreen() != GameScreen::Gameplay) {
        cancel();
        return;
    }
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) {
        left_ = 0;
        if (countdown) countdown->gameObject().setActive(false);
        // An open lesson keeps the run paused; the bike still takes its input.
        Time::setTimeScale(InGameTutorial::runTimeScale());
        if (RunOwner* r = RunOwner::find(run, scene())) r->setPhase(RunPhase::Riding);
        return;
    }
    hold();
    const int n = int(std::ceil(left_));
    if (n == shown_ || !countdown) return;
    shown_ = n;
    countdown->text.assign(1, char('0' + n));
    GameObject& go = countdown->gameObject();
    if (!go.activeSelf()) go.setActive(true);
    // Each number lands big and settles, in unscaled time since the clock is stopped.
    Tweens::killAll(&go);
    go.transform().setLocalScale({1.8f, 1.8f, 1});
    Tweens::scale(go.transform(), {1, 1, 1}, 0.3f).setUnscaled();
}

} // namespace hl
