#pragma once
#include "engine/core/Ref.h"
#include "ui/MotionComponent.h"

#include <glm/vec2.hpp>
#include <vector>

namespace hl {

namespace ui {
class Image;
} // namespace ui

// A swipe hint: the object slides a quarter of `size` right, half of it left, snaps back to where
// it was and rests, over and over; its images show at the start of each swipe and vanish part-way
// through. Moves are unscaled and waits are in real time, so the hint runs while the game is paused.
class SliderAnimation : public MotionComponent {
public:
    // Authored.
    float centerToRightDist = 0;      // kept with the authored data; nothing reads it
    float oneDirectionMoveTime = 1;   // T: the time of the long slide
    glm::vec2 size{0, 0};             // the swipe's full width (x) and height
    std::vector<Ref<ui::Image>> images;
    // Run state.
    glm::vec2 defaultAnchorPosition{0, 0}; // taken when enabled

    void onEnable() override;
    void onDisable() override;
    Routine animateSlide();
    Routine renderMeInvisible();

    const char* kind() const override { return "SliderAnimation"; }
    void writeDriven(Json& entry) const override;

private:
    void setImagesAlpha(float alpha);
    void moveX(float x, float duration);
};

} // namespace hl
