#pragma once
#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hl {

// A HUD element that moves to the other side of the screen for a left-handed player. It remembers
// its authored place at creation and, each time it is shown, either mirrors it (anchors and pivot
// x to 1 − x, position x to −x, and its scale x when `flipSprite`) or restores it.
class GameScreenUIElement : public Component {
public:
    bool flipSprite = false;

    void awake() override;
    void onEnable() override { apply(); }
    void apply();
    static float mirrored(float anchorX) { return 1 - anchorX; }

private:
    bool remembered_ = false;
    glm::vec2 defaultAnchoredPosition{}, defaultAnchorMax{}, defaultAnchorMin{}, defaultPivot{};
    glm::vec3 defaultScale{1};
};

} // namespace hl
