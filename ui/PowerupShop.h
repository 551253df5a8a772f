#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class CustomAnalytics;
class InGameData;
class MainMenu;
class MenuAudio;

// Buying powerups with diamonds, one unit at a time (the powerup cards' purchasePowerup).
class PowerupShop : public Component {
public:
    // The game's data and services it reads, handed over by game/.
    Ref<InGameData> inGameData;
    Ref<CustomAnalytics> customAnalytics;

    // Handed over by game/: the purchase's sounds and the balance it changes.
    Ref<MenuAudio> audio;
    Ref<MainMenu> mainMenu;

    void purchasePowerup(int ID);
};

} // namespace hl
