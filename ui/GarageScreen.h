#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hl {

class Garage;
class InGameData;
class MainMenu;
class MenuAudio;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui

// The selected bike on the menu screens: its name plate, and on the garage screen browsing the
// carousel, the lock, price and abilities of the bike shown, and buying it. A bike not owned
// locks the play and upgrade buttons until the menu shows an owned bike again.
class GarageScreen : public Component {
public:
    Ref<ui::Text> hoverbikeName;
    Ref<GameObject> buttonPlay;
    std::vector<Ref<ui::Button>> buttonUpgrades;
    std::vector<Ref<ui::Text>> textUpgrades;
    Ref<GameObject> upgradePopUp, buttonPurchase, iconLock;
    Ref<ui::Image> buttonPurchaseImage;
    Ref<ui::Text> buttonPurchaseCost;
    std::vector<std::string> buttonPurchaseSprites; // [0] affordable, [1] not
    std::vector<Ref<ui::Image>> abilitiesIcons;
    // Ability sprites: multiplier, hacktivist, EMP, time travel, shield, missile, head start.
    std::vector<std::string> abilitiesSprites;
    std::vector<Ref<ui::Text>> abilitiesText;
    int lastAvailableSelectedHoverBike = 0;
    // Handed over by game/: the store and the garage it shows, the purchase's sound and the
    // balance it changes.
    Ref<InGameData> inGameData;
    Ref<Garage> garage;
    Ref<MenuAudio> audio;
    Ref<MainMenu> mainMenu;

    void awake() override;

    void setHoverBike(int bike);
    void OnClickNextHoverBike();
    void OnClickPreviousHoverBike();
    void updateGarageVisuals();
    void loadHoverBikeSpecialAbilities();
    void OnClickPurchase();
    // The main menu: the shown bike's name, with play and upgrades open.
    void updateMenuVisuals();
};

} // namespace hl
