/*
 * Shows a heat value as a number and lit chevrons, and answers a change with a sound and a scale
 * pulse. displayHeat does it all and returns early when the value is already shown.
 */
#include "ui/HudWantedLevel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Settings.h"

#include <cstdio>

namespace hl {

void HudWantedLevel::awake() {
    if (heat) heat->text.reserve(8);
}

void HudWantedLevel::displayHeat(int h) {
    if (h == shown_) return;
    shown_ = h;
    if (ui::Text* t = heat.get()) {
        char buf[12];
        std::snprintf(buf, sizeof buf, "%d", h);
        t->text.assign(buf);
    }
    // A heat of 3 lights indices 0 to 2; 7 lights all five.
    for (int i = 0; i < kChevrons; ++i)
        if (ui::Image* c = chevrons[size_t(i)].get()) c->color = i < h ? litColor : unlitColor;
    if (AudioSource* s = heatAS.get())
        if (Settings::soundOn()) s->play();
    ++pulses_;
    if (GameObject* icon = heatIcon.get()) {
        // A pulse still running would pull on the same scale, so it is ended and the size reset
        // first.
        Tweens::killAll(icon);
        icon->transform().setLocalScale({1, 1, 1});
        Tween seq = Tweens::sequence();
        seq.append(Tweens::scale(icon->transform(), glm::vec3(pulseScale), tweenTime));
        seq.append(Tweens::scale(icon->transform(), {1, 1, 1}, tweenTime));
    }
}

} // namespace hl
