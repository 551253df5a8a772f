#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/MotionComponent.h"

#include <glm/vec4.hpp>

namespace hl {

namespace ui {
class Image;
} // namespace ui

// A glow that breathes: the image fades from `minAlpha` to `maxAlpha` and back, one fade every
// `time` seconds of game time, so it rests while the game is paused. Enabling it again starts over
// from the dim end.
class GlowTween : public MotionComponent {
public:
    // Authored.
    Ref<ui::Image> image; // the image on the same object when empty
    float time = 0.5f;    // seconds per fade
    float minAlpha = 0;
    float maxAlpha = 1;
    glm::vec4 color{1, 1, 1, 1};
    // Run state.
    float targetAlpha = 1;

    void onEnable() override;
    void tweenColor();

    const char* kind() const override { return "GlowTween"; }
    void writeDriven(Json& entry) const override;

private:
    Tween fade_;
};

} // namespace hl
