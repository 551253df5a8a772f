#pragma once
#include "engine/core/Ref.h"
#include "ui/MotionComponent.h"

#include <glm/vec3.hpp>

namespace hl {

class Camera;
class GameObject;
class Player;
namespace ui {
class RectTransform;
} // namespace ui

// A hand on the canvas that points at something on the road (a pickup the tutorial wants taken):
// while the target lies more than 10 and less than `collectibleRange` units ahead of the bike, the
// hand sits just left of the target's place on the screen; otherwise it stays where it was.
// It is placed by its anchored position in `rectCamera`, so it should sit directly under that
// rectangle with its anchors at the rectangle's pivot.
class PointHand : public MotionComponent {
public:
    static constexpr float kNearest = 10; // closer than this the hand no longer follows
    static constexpr float kLeftOfTarget = 50;

    // Authored.
    float collectibleRange = 100;
    Ref<ui::RectTransform> rectCamera; // the canvas rectangle; the hand's own canvas when empty
    Ref<ui::RectTransform> spriteRect; // the hand image
    // Set by the tutorial.
    Ref<GameObject> Target;
    // Looked up when empty.
    Ref<Camera> camera;
    Ref<Player> player;
    Ref<ui::RectTransform> rectTransform;
    // Run state.
    glm::vec3 screenPosition{0, 0, 0}; // the target's last screen point

    void update() override;

    const char* kind() const override { return "PointHand"; }
    void writeDriven(Json& entry) const override { putAnchoredPosition(entry); }
};

} // namespace hl
