#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

class AdsManager;
class InGameData;
enum class Level;
class MainMenu;
class MenuAudio;
class SaveSerial;
struct UpgradeCard;
namespace ui {
class Image;
class RectTransform;
class Text;
} // namespace ui

// The pop-up of one upgrade card: what the stat does, its values now and the gain of the next
// level, and the upgrade for diamonds or, for brake and handling while offered, for a watched ad.
// It populates and zooms open when its object is enabled and deactivates itself after closing.
class UpgradePopUp : public Component {
public:
    // The game's data and services it reads, handed over by game/.
    Ref<InGameData> inGameData;
    Ref<SaveSerial> saveSerial;
    Ref<AdsManager> adsManager;

    // Set by the screen manager before opening.
    int ID = 0;
    // Authored.
    Ref<ui::Text> title, description;
    Ref<ui::Text> upgradeTitle[3], totalUpgradePoints[3], upgradePoints[3]; // lines 1 to 3
    Ref<ui::Text> upgradeLevel, cost;
    Ref<ui::Image> upgradeAvatar;
    std::vector<std::string> upgradeSprites; // by the card's avatar index
    Ref<ui::RectTransform> upgradeButton, freeUpgradeButton;
    Ref<ui::Image> buttonImage;
    std::vector<std::string> buttonSprites; // 0 affordable, 1 price above the balance
    std::vector<glm::vec4> buttonTints;     // the colour that goes with each sprite
    Ref<ui::RectTransform> Panel;
    float tweenTime = 0.25f;
    float openScale = 0.6f;
    glm::vec4 gainColor{0.25f, 1, 0.45f, 1};
    // The full-screen dimmer on the pop-up's own object.
    Ref<ui::Image> backdrop;
    // Handed over by game/: the purchase's sounds and the balance it changes.
    Ref<MenuAudio> audio;
    Ref<MainMenu> mainMenu;

    void awake() override;
    void onEnable() override;

    void populate();
    void upgrade();
    void freeUpgrade();
    // The watched video's reward: the offered stat up one level with the pop-up's animation, saved.
    // False when the pop-up is not open or no offer is pending (the data side is then done elsewhere).
    bool grantFreeUpgrade();
    // A skipped or failed video: the open pop-up closes and the offer stays for later.
    void freeUpgradeDeclined();
    void freeBrakeUpgrade();
    void freeHandlingUpgrade();
    void showUpgradeAnimation(int upgrades);
    void closePopUp();
    void updateButtonUpgrade();
    void DisableMe();

private:
    const UpgradeCard* card() const;
    void animateValue(int line, Level at);
    // Set while an upgrade plays out, so a second tap cannot buy again before the pop-up closes.
    bool upgrading_ = false;
};

} // namespace hl
