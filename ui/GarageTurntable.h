#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class Garage;

// The garage turntable: dragging turns the disk, and a flick leaves it spinning down. Nothing
// moves it while the garage turns the disk to the road.
class GarageTurntable : public Component {
public:
    // Handed over by game/.
    Ref<Garage> garage;

    float rotateSpeed = 120; // degrees per second, authored
    float startingPosition = 0;
    float rotationVelocity = 0;

    void update() override { turntableDrag(); }
    // One frame of the drag and the spin left after it.
    void turntableDrag();
    // The disk is about to turn to the road: no spin left from a drag.
    void stopSpin() { rotationVelocity = 0; }

private:
    void rotateDisk(float degrees);
};

} // namespace hl
