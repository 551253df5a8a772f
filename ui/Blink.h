#pragma once
#include "engine/core/Ref.h"
#include "ui/MotionComponent.h"

#include <glm/vec4.hpp>

namespace hl {

namespace ui {
class Image;
class Text;
} // namespace ui

// Switches an image (and a text beside it, if any) between fully opaque and fully transparent in
// `color`, one switch per `durationPerBlink` of real time, so it blinks while the game is paused.
class Blink : public MotionComponent {
public:
    // Authored.
    float durationPerBlink = 0.5f;
    Ref<ui::Text> text; // optional
    glm::vec4 color{1, 1, 1, 1};
    // Run state.
    Ref<ui::Image> image; // the image on the same object, taken when enabled
    int targetAlpha = 1;  // the alpha of the next switch

    void onEnable() override;
    void onDisable() override;
    Routine blink();

    const char* kind() const override { return "Blink"; }
    void writeDriven(Json& entry) const override;

private:
    RoutineId routine_ = 0;
};

} // namespace hl
