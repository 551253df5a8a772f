#pragma once
#include "engine/tween/Tween.h"
#include "ui/MotionComponent.h"

namespace hl {

// Sways the anchored x between +`distance` and −`distance`, one move per T of real time (so it never rests).
class ToAndFro : public MotionComponent {
public:
    // Authored.
    float oneDirectionMoveTime = 1; // T
    float distance = 50;            // d

    void onEnable() override;
    void onDisable() override;
    Routine animate();

    const char* kind() const override { return "ToAndFro"; }
    void writeDriven(Json& entry) const override { putAnchoredPosition(entry); }

private:
    RoutineId routine_ = 0;
    Tween move_;
};

} // namespace hl
