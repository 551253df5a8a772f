/*
 * Alternates alpha between 1 and 0 from a routine that lives from enable to disable. Each enable
 * looks the image up again and starts opaque; disabling only stops the routine, so the last colour
 * written stays.
 */
#include "ui/Blink.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hl {

void Blink::onEnable() {
    image.reset(getComponent<ui::Image>());
    targetAlpha = 1;
    routine_ = startRoutine(blink());
}

void Blink::onDisable() {
    if (routine_) stopRoutine(routine_);
    routine_ = 0;
}

Routine Blink::blink() {
    for (;;) {
        const glm::vec4 c{color.r, color.g, color.b, float(targetAlpha)};
        if (ui::Image* i = image.get()) i->color = c;
        if (ui::Text* t = text.get()) t->color = c;
        targetAlpha = targetAlpha == 1 ? 0 : 1;
        co_await waitForSecondsRealtime(durationPerBlink);
    }
}

void Blink::writeDriven(Json& entry) const {
    // The image wins when both exist.
    if (const ui::Image* i = image.get()) entry["alpha"] = i->color.a;
    else if (const ui::Text* t = text.get()) entry["alpha"] = t->color.a;
}

} // namespace hl
