#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <glm/vec4.hpp>

namespace hl {

class GameObject;
class InGameData;
class Player;
namespace ui {
class Image;
class Text;
} // namespace ui

// The five ability buttons of the HUD, in the bike's ability order (hack, shockwave, time travel,
// shield, missile): each is shown when its ability is unlocked or has uses, lit when it can be used now, and
// carries the uses left from the level's gift, the bike's charges and the stock.
class HudAbilityButtons : public Component {
public:
    static constexpr int kCount = 5;

    // Handed over by game/.
    Ref<InGameData> inGameData;

    std::array<Ref<ui::Image>, kCount> buttons;  // hacktivist, emp, timeTravel, shield, missile (their icons)
    std::array<Ref<ui::Image>, kCount> rims;     // their edges, lit with them (optional)
    std::array<Ref<GameObject>, kCount> objects; // what is shown or hidden; the icon when not set
    std::array<Ref<ui::Text>, kCount> feedbacks; // their counts
    Ref<Player> player;
    glm::vec4 litColor{1, 1, 1, 1};
    glm::vec4 dimColor{0.45f, 0.43f, 0.52f, 0.45f};
    glm::vec4 litRimColor{0, 0.898f, 1, 1}, dimRimColor{0.45f, 0.43f, 0.52f, 0.5f};

    void awake() override;
    void update() override { updateButtonColors(); }
    // Every frame: shown when unlocked or with uses, lit when usable now.
    void updateButtonColors();
    // After a use, a purchase or a run's start: the counts.
    void updateInventoryVisuals();
    bool lit(int i) const { return lit_[size_t(i)]; }
    // Whether ability i can be used now by this bike.
    static bool usable(Player& p, int i);

private:
    std::array<bool, kCount> lit_{};
};

} // namespace hl
