#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

class InGameData;

namespace ui {
class Image;
class Text;
} // namespace ui

// One powerup card on the powerups screen: price and stock once unlocked, otherwise greyed with
// how it unlocks along the chain. Refreshes when shown and whenever the balance changes.
class Powerup : public Component {
public:
    // Handed over by game/.
    Ref<InGameData> inGameData;

    // Authored.
    int ID = 0;
    Ref<ui::Text> title, description, unlockInstruction, cost, inventory;
    Ref<ui::Image> avatarContainer, avatar;
    Ref<GameObject> purchaseButton;
    Ref<ui::Image> buttonImage;
    std::vector<std::string> buttonSprites; // 0 affordable, 1 price above the balance
    std::vector<glm::vec4> buttonTints;     // the colour that goes with each sprite
    glm::vec4 unlockedColor{1, 1, 1, 1}, lockedColor{0.45f, 0.44f, 0.5f, 1};
    // The balance seen in the previous frame.
    int lastDiamondsValue = 0;

    void onEnable() override;
    void update() override;
    void refresh();

    // "UNLOCKS AT 1200 METERS" once the powerup before it is unlocked, else the chain's text.
    std::string unlockText(int ID) const;
};

// The announcement of a fresh unlock: the last unlocked powerup along the chain.
class PowerupUnlocked : public Component {
public:
    Ref<InGameData> inGameData; // handed over by game/
    // Authored.
    Ref<ui::Image> avatar;
    std::vector<std::string> avatarSprites; // by powerup ID
    Ref<ui::Text> powerupName;

    void onEnable() override;
};

} // namespace hl
