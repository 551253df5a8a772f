#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hl {

class Collectible;
class GameObject;
class Player;
namespace ui {
class Image;
class RectTransform;
class Text;
} // namespace ui

// The arrow on the road just ahead of the bike that points at the next fuel can, with the can's
// distance ("40m") and a blinking fuel icon on the HUD beside it. The bike switches it on while a
// can lies ahead; it puts itself away once the can is within 10 units of it. The arrow never
// points flatter than a 15-unit lead would give, so a can far ahead and off to one side still
// reads as "ahead".
class FuelIndicator : public Component {
public:
    static constexpr float kAhead = 6.5f;   // in front of the bike
    static constexpr float kHeight = -0.6f; // just over the asphalt
    static constexpr float kLead = 15;      // the steepest the arrow leans
    static constexpr float kNear = 10;      // closer than this it goes
    static constexpr float kBlink = 0.5f;   // seconds per colour change of the icon
    static constexpr glm::vec4 kRed{1, 0.18f, 0.24f, 1};
    static constexpr glm::vec4 kWhite{1, 1, 1, 1};

    // Authored.
    Ref<GameObject> indicator;       // the arrow, turned about its local z
    Ref<ui::Text> distanceRemaining; // "40m"
    Ref<ui::Image> avatar;           // the icon that blinks
    Ref<ui::RectTransform> label;    // the HUD group of text and icon, kept over the arrow
    glm::vec3 indicatorDirection{0}; // kept with the authored data; nothing reads it
    // Run state and references.
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    Ref<Collectible> fuelCollectible;
    glm::vec4 targetColor = kRed;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void changeAvatarColor();

    // The arrow's turn about its z axis, in degrees, for a can at `can` seen from `from`.
    static float arrowAngle(glm::vec3 from, glm::vec3 can);
    // The distance text for dz units: whole metres followed by "m".
    static void formatDistance(float dz, char* out, int size);

private:
    bool findCan();
    void placeLabel();
};

} // namespace hl
