#pragma once
#include "engine/tween/Tween.h"
#include "ui/MotionComponent.h"

#include <glm/vec2.hpp>

namespace hl {

// Bobs 50 units above and below where it was when enabled, one move per T of real time (a cycle
// of 2 T).
class TranslateTween : public MotionComponent {
public:
    static constexpr float kBob = 50;
    // Authored.
    float oneDirectionMoveTime = 1; // T
    // Run state.
    glm::vec2 defaultAnchorPosition{0, 0}; // taken when enabled

    void onEnable() override;
    void onDisable() override;
    Routine translateY();

    const char* kind() const override { return "TranslateTween"; }
    void writeDriven(Json& entry) const override { putAnchoredPosition(entry); }

private:
    RoutineId routine_ = 0;
    Tween move_;
};

} // namespace hl
