/*
 * Shows a quit question with a scale and fade animation, and saves before it lets the game go.
 * Opening resets the hide routine, the failure flag and the text. Staying plays the animation
 * backwards and switches the object off when it has ended. Confirming saves first and then hands
 * over to the run flow, which does the quitting.
 */
#include "ui/QuitConfirm.h"

#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/SaveSerial.h"
#include "ui/RunFlow.h"

namespace hl {

void QuitConfirm::awake() {
    // It sits over every screen, outside the screens' panels the ui section reads.
    DumpRegistry::extend("ui", "quitConfirm", [self = Ref<QuitConfirm>(this)](Json& ui) {
        const QuitConfirm* q = self.get();
        ui["visible"]["QuitConfirm"] = q && q->isOpen();
        if (q && q->isOpen() && q->message) ui["texts"]["quitMessage"] = q->message->text;
    });
}

// A dialog that is fading out is still active but already counts as closed.
bool QuitConfirm::isOpen() const { return gameObject().activeSelf() && !hiding_; }

void QuitConfirm::OnClickQuit() {
    // Reopened during the fade: the pending hide must be stopped, or it would switch off the
    // dialog that has just been shown.
    if (hiding_) stopRoutine(hiding_);
    hiding_ = 0;
    saveFailed_ = false;
    if (ui::Text* t = message.get()) t->text = kAsk;
    gameObject().setActive(true);
    if (transform().childCount() > 0) {
        Transform& body = *transform().child(0);
        // Ends a running shrink, which would otherwise work against the new tween on the same
        // scale.
        Tweens::killAll(&body.gameObject());
        body.setLocalScale(glm::vec3(0));
        Tweens::scale(body, glm::vec3(1), tweenTime).setUnscaled();
    }
    if (auto* dimmer = getComponent<ui::Image>()) {
        Tweens::killAll(dimmer);
        Tweens::to(dimmer, &dimmer->color, glm::vec4(0, 0, 0, kDimmerAlpha), tweenTime).setUnscaled();
    }
}

void QuitConfirm::OnClickStay() {
    // A second click during the fade is ignored, so only one hide routine runs at a time.
    if (!gameObject().activeSelf() || hiding_) return;
    if (transform().childCount() > 0) {
        Transform& body = *transform().child(0);
        Tweens::killAll(&body.gameObject());
        Tweens::scale(body, glm::vec3(0), tweenTime).setUnscaled();
    }
    if (auto* dimmer = getComponent<ui::Image>()) {
        Tweens::killAll(dimmer);
        Tweens::to(dimmer, &dimmer->color, glm::vec4(0, 0, 0, 0), tweenTime).setUnscaled();
    }
    hiding_ = startRoutine(hideAfter(tweenTime));
}

Routine QuitConfirm::hideAfter(float seconds) {
    // Waits in real time to match the unscaled tweens, so the dialog also closes while game time
    // is stopped.
    co_await waitForSecondsRealtime(seconds);
    hiding_ = 0;
    gameObject().setActive(false);
}

void QuitConfirm::OnClickConfirm() {
    if (quitting_) return;
    // Progress first: leaving with it only in memory would lose it.
    SaveSerial* save = saveSerial.get();
    const bool saved = save && save->SaveData();
    Prefs::save();
    // The first failed save keeps the game open and shows the message. Confirming again tries once
    // more and then quits even if that fails too, so a broken save cannot trap the player.
    if (!saved && !saveFailed_) {
        saveFailed_ = true;
        Log::warning("quit: the progress could not be saved; the game stays open");
        if (ui::Text* t = message.get()) t->text = kSaveFailed;
        return;
    }
    quitting_ = true;
    if (RunFlow* run = runFlow.get()) run->OnQuitDown();
}

} // namespace hl
