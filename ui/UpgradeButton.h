#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

class InGameData;
class AdsManager;

namespace ui {
class Image;
class Text;
} // namespace ui

// One upgrade card on the upgrades screen: the stat's level out of its maximum and the price of
// the next level, or the ad button while a free upgrade is offered for it. Refreshes when it is
// shown and whenever the balance changes.
class buttonUpgrade : public Component {
public:
    // The game's data and services it reads, handed over by game/.
    Ref<InGameData> inGameData;
    Ref<AdsManager> adsManager;

    // Authored.
    int ID = 0;
    Ref<ui::Text> upgradeLevel, cost;
    Ref<ui::Image> buttonImage;
    std::vector<std::string> buttonSprites; // 0 affordable, 1 price above the balance
    std::vector<glm::vec4> buttonTints;     // the colour that goes with each sprite
    Ref<GameObject> buttonPurchase, buttonAd; // buttonAd may be empty
    Ref<GameObject> maxBadge;                 // shown instead of a price at the top level
    // The balance seen in the previous frame.
    int lastDiamondsValue = 0;

    void onEnable() override;
    void update() override;

    void refresh();
    // Whether the pending free-upgrade offer is for this card's stat and its ad is ready; shows
    // the ad button instead of the purchase button when it is.
    bool checkForFreeUpgrade(const std::string& freeUpgradeType);
    void disablePurchaseButtons();

private:
    void setSprite(int index);
};

} // namespace hl
