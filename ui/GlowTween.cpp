/*
 * Fades the image's alpha between two ends: onEnable resets it to the dim end and starts a
 * repeating tweenColor, which flips the target each time.
 */
#include "ui/GlowTween.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace hl {

void GlowTween::onEnable() {
    if (!image) image.reset(getComponent<ui::Image>());
    targetAlpha = maxAlpha;
    if (ui::Image* i = image.get()) i->color = {color.r, color.g, color.b, minAlpha};
    cancelInvoke();
    fade_.kill();
    tweenColor();
    invokeRepeating(&GlowTween::tweenColor, time, time);
}

void GlowTween::tweenColor() {
    ui::Image* i = image.get();
    if (!i) return;
    fade_.kill();
    fade_ = Tweens::to(i, &i->color, glm::vec4(color.r, color.g, color.b, targetAlpha), time);
    // Exact comparison works because the target is copied from these two fields, never computed.
    targetAlpha = targetAlpha == maxAlpha ? minAlpha : maxAlpha;
}

void GlowTween::writeDriven(Json& entry) const {
    if (const ui::Image* i = image.get()) entry["alpha"] = i->color.a;
}

} // namespace hl
