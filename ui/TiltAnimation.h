#pragma once
#include "engine/tween/Tween.h"
#include "ui/MotionComponent.h"

#include <glm/vec3.hpp>

namespace hl {

// A hint that rocks from side to side: it swings to −`rotateVector`, then to +`rotateVector`, one
// swing per `durationPerRotation` of real time (a phone being tilted).
class TiltAnimation : public MotionComponent {
public:
    // Authored.
    glm::vec3 rotateVector{0, 0, -10}; // degrees
    float durationPerRotation = 1;
    // Run state.
    glm::vec3 targetRotation{0, 0, 0};

    void onEnable() override;
    void onDisable() override;
    Routine animate();

    const char* kind() const override { return "TiltAnimation"; }
    void writeDriven(Json& entry) const override { putRotationZ(entry); }

private:
    RoutineId routine_ = 0;
    Tween swing_;
};

} // namespace hl
