#pragma once
#include "ui/MotionComponent.h"

namespace hl {

// Keeps an object turning at a steady rate (the ring around the selected level), in game time.
class RotateMe : public MotionComponent {
public:
    // Authored, in degrees per second.
    float xAngle = 0, yAngle = 0, zAngle = 0;
    bool self = false; // about its own axes when true, the world's when false

    void update() override { rotateMe(); }
    void rotateMe();

    const char* kind() const override { return "RotateMe"; }
    void writeDriven(Json& entry) const override { putRotationZ(entry); }
};

} // namespace hl
