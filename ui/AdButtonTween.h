#pragma once
#include "engine/tween/Tween.h"
#include "ui/MotionComponent.h"

namespace hl {

// Draws the eye to a button that pays with a video (or can be used now): every
// `delayBeforeNextTween` seconds it either pulses (grows to 1.2 and back) or wiggles (grows, tips
// 10 degrees each way, settles). All in real time, so it moves on a paused game's pop-ups; switched
// off, it settles back to its rest in 0.17 s.
class AdButtonTween : public MotionComponent {
public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.25f;
    static constexpr float kWiggleTime = 0.17f;
    static constexpr float kWiggleDegrees = 10;

    // Authored.
    bool scaleUp = true; // pulse when true, wiggle when false
    float delayBeforeNextTween = 2;

    void onEnable() override;
    void onDisable() override;
    Routine tweenButton();

    const char* kind() const override { return "AdButtonTween"; }
    void writeDriven(Json& entry) const override {
        putScale(entry);
        putRotationZ(entry);
    }

private:
    void scaleTo(float s, float duration);
    void rotateTo(float z, float duration);

    RoutineId routine_ = 0;
    Tween scale_, rotation_;
};

} // namespace hl
